/*
 * Turns cell numbers into the text a spreadsheet shows. numberText gives the General form, and
 * classifyNumberFormat reduces a format id or code to a NumberStyle. formatNumber applies that
 * style and converts date serials through the 1900 or 1904 date system.
 */
#include "logic/fileio/CellText.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace fileio {

QString numberText(double value) {
    if (std::isnan(value) || std::isinf(value)) return QStringLiteral("#NUM!");
    // Whole numbers below 1e15 in magnitude print as integers, so 42.0 gives "42". 1e15 itself
    // falls through and gives "1E+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    QString text = QString::fromLatin1(buffer);
    // "1.5E+20": no leading zeros in the exponent beyond two digits, as a spreadsheet writes it.
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    // A runtime that writes "1.5E+020" is trimmed to "1.5E+20"; "1E+100" keeps three digits
    // because none of them is a leading zero.
    if (e > 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent[0];
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
        text = mantissa + QLatin1Char('E') + sign + exponent;
    }
    return text;
}

namespace {

// Date and time letters outside quoted text, escapes and [colour]/[$-locale] brackets.
void scanFormatCode(const QString &code, bool &hasDate, bool &hasTime) {
    hasDate = hasTime = false;
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (quoted) { quoted = c != QLatin1Char('"'); continue; }
        if (bracket) {
            bracket = c != QLatin1Char(']');
            // Only h, m and s count inside brackets, and only as time, so "[h]:mm" reads as a
            // time.
            if (c == QLatin1Char('h') || c == QLatin1Char('m') || c == QLatin1Char('s')) hasTime = true;
            continue;
        }
        if (c == QLatin1Char('"')) quoted = true;
        else if (c == QLatin1Char('[')) bracket = true;
        else if (c == QLatin1Char('\\')) ++i;
        else if (c == QLatin1Char('y') || c == QLatin1Char('d')) hasDate = true;
        else if (c == QLatin1Char('h') || c == QLatin1Char('s')) hasTime = true;
        else if (c == QLatin1Char('m')) hasDate = true;  // month, or minutes beside h/s
    }
}

bool allZeros(const QString &code) {
    if (code.isEmpty()) return false;
    for (const QChar c : code)
        if (c != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

NumberFormat classifyNumberFormat(int id, const QString &code) {
    if (code.isEmpty()) {
        // Built-in ids carry no code: 14-17 are dates, 22 is date and time, 18-21 and 45-47 are
        // times.
        if ((id >= 14 && id <= 17) || id == 22) return {id == 22 ? NumberStyle::DateTime : NumberStyle::Date, 0};
        if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return {NumberStyle::Time, 0};
        // Korean built-ins of the East Asian versions: dates 27-31, 50-58.
        if ((id >= 27 && id <= 31) || (id >= 50 && id <= 58)) return {NumberStyle::Date, 0};
        return {};
    }
    // Only the first ';' section decides the style; "00000" gives ZeroPad with width 5.
    const QString plain = code.section(QLatin1Char(';'), 0, 0);
    if (allZeros(plain)) return {NumberStyle::ZeroPad, int(plain.size())};
    if (plain.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return {};
    bool hasDate = false, hasTime = false;
    scanFormatCode(plain, hasDate, hasTime);
    // "mm:ss" alone is a time, not a month.
    if (hasDate && hasTime && !plain.contains(QLatin1Char('y'), Qt::CaseInsensitive) &&
        !plain.contains(QLatin1Char('d'), Qt::CaseInsensitive))
        return {NumberStyle::Time, 0};
    if (hasDate && hasTime) return {NumberStyle::DateTime, 0};
    if (hasDate) return {NumberStyle::Date, 0};
    if (hasTime) return {NumberStyle::Time, 0};
    return {};
}

namespace {

QDateTime serialToDateTime(double serial, bool date1904) {
    // Serial 60 is the 29 February 1900 that never was; earlier serials count from 31 Dec 1899.
    QDate base = date1904 ? QDate(1904, 1, 1) : (serial < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    const auto days = static_cast<qint64>(std::floor(serial));
    // The fraction is rounded to whole seconds; one that rounds to 86400 becomes 00:00:00 of the
    // next day.
    auto seconds = static_cast<qint64>(std::llround((serial - std::floor(serial)) * 86400.0));
    QDate date = base.addDays(days);
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

}  // namespace

QString formatNumber(double value, const NumberFormat &format, bool date1904) {
    switch (format.style) {
    case NumberStyle::General:
        return numberText(value);
    case NumberStyle::ZeroPad:
        if (value >= 0 && value < 1e15)
            return QStringLiteral("%1").arg(std::llround(value), format.width, 10, QLatin1Char('0'));
        return numberText(value);
    default:
        break;
    }
    // Values outside this range, negatives included, are shown as plain numbers under any date or
    // time style.
    if (value < 0 || value > 2958465.0) return numberText(value);  // not a date a sheet shows
    const QDateTime at = serialToDateTime(value, date1904);
    if (format.style == NumberStyle::Date) return at.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (format.style == NumberStyle::Time) return at.time().toString(QStringLiteral("hh:mm:ss"));
    return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

}  // namespace fileio
