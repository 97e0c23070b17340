#include "logic/fileio/TextFields.h"

#include "logic/base/Blanks.h"

namespace fileio {

QString quoted(const QString &cell) {
    QString text = cell;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

namespace {

const QChar kQuote(u'"');

qsizetype skipSpaces(QStringView text, qsizetype at) {
    while (at < text.size() && text[at] == QLatin1Char(' ')) ++at;
    return at;
}

bool holdsBreak(QStringView text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

enum class Quoted { No, Open, Field };

// Reads the quoted field that may start at `start`: its text into `value` and the index after
// its closing quote (and blanks) into `next`; No when the field is not a well-formed quoted one,
// Open when `text` ends inside it.
Quoted readQuoted(QStringView text, qsizetype start, QChar delimiter, QString &value, qsizetype &next) {
    const qsizetype open = skipSpaces(text, start);
    if (open >= text.size() || text[open] != kQuote) return Quoted::No;
    value.clear();
    qsizetype from = open + 1;
    while (true) {
        const qsizetype close = text.indexOf(kQuote, from);
        if (close < 0) return Quoted::Open;
        value += text.mid(from, close - from);
        if (close + 1 < text.size() && text[close + 1] == kQuote) {
            value += kQuote;
            from = close + 2;
            continue;
        }
        next = skipSpaces(text, close + 1);
        return next == text.size() || text[next] == delimiter ? Quoted::Field : Quoted::No;
    }
}

// Splits `text` into fields (at most 20, appended to `fields` when given); `trimLast` decides
// whether the undelimited rest is trimmed. Without `detect` a quoted field left open is plain
// text and the answer is Whole.
RecordEnd appendFields(QStringView text, QChar delimiter, bool trimLast, bool detect, QStringList *fields) {
    QString value;
    qsizetype start = 0;
    for (int count = 0; count < kMaxTextFields; ++count) {
        qsizetype next = 0;
        const Quoted q = readQuoted(text, start, delimiter, value, next);
        if (q == Quoted::Open && detect) return RecordEnd::OpenQuote;
        if (q == Quoted::Field) {
            if (fields) fields->append(value);
            if (next == text.size()) break;
            start = next + 1;
            continue;
        }
        const qsizetype at = text.indexOf(delimiter, start);
        const QStringView piece = at < 0 ? text.mid(start) : text.mid(start, at - start);
        if (detect && holdsBreak(piece)) return RecordEnd::NotQuoted;
        if (fields) fields->append((at >= 0 || trimLast ? blanks::trimmed(piece) : piece).toString());
        if (at < 0) break;
        start = at + 1;
    }
    return RecordEnd::Whole;
}

}  // namespace

RecordEnd recordEnd(QStringView text, QChar delimiter) {
    return appendFields(text, delimiter, true, true, nullptr);
}

namespace {

// Without a quote every field is the trimmed text between delimiters: the fields are set in
// place, each string's buffer reused when no one else holds it.
void splitPlainFields(QStringView text, char16_t delimiter, Record &record) {
    record.fields.resize(kMaxTextFields + 1);
    QString *field = record.fields.data();
    field[0] = QString();
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    int k = 1;
    for (; k <= kMaxTextFields; ++k) {
        qsizetype at = start;
        while (at < n && d[at] != delimiter) ++at;
        const QStringView piece = blanks::trimmed(text.mid(start, at - start));
        // An empty field is an empty string, not a null one, as for a quoted field.
        if (piece.isEmpty()) field[k] = piece.toString();
        else field[k].setUnicode(piece.data(), piece.size());
        if (at == n) break;
        start = at + 1;
    }
    for (++k; k <= kMaxTextFields; ++k) field[k] = QString();
}

}  // namespace

void splitFields(QStringView text, QChar delimiter, Record &record) {
    record.raw.clear();
    if (!text.contains(kQuote)) {
        splitPlainFields(text, delimiter.unicode(), record);
        return;
    }
    record.fields.clear();
    record.fields.reserve(kMaxTextFields + 1);
    record.fields.append(QString());
    appendFields(text, delimiter, true, false, &record.fields);
    while (record.fields.size() <= kMaxTextFields) record.fields.append(QString());
}

Record splitRecord(const QString &text, QChar delimiter) {
    Record record;
    splitFields(text, delimiter, record);
    record.raw = text;
    return record;
}

Record splitPreview(const QString &text, QChar delimiter) {
    Record record;
    record.raw = text;
    record.fields.append(QString());
    appendFields(text, delimiter, false, false, &record.fields);
    return record;
}

}  // namespace fileio
