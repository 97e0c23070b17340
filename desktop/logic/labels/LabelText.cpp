/*
 * Turns one address row into the five texts printed on a label. labelTexts passes each column to
 * its formatter. The name limit depends on the layout, the point size and whether a delivery code
 * is present. The ZipMode picks both the postcode column and how it is spaced.
 */
#include "logic/labels/LabelText.h"

#include <QList>

namespace labels {
namespace {

// Each code point becomes its own string, and the pieces are joined with single blanks, so "12345"
// gives "1 2 3 4 5".
QString spacedOut(const QList<uint> &chars) {
    QStringList parts;
    for (uint c : chars) parts.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
    return parts.join(QLatin1Char(' '));
}

}  // namespace

ZipMode zipModeFrom(const QString &stored) {
    // toInt gives 0 for text that is not a number, so only a value that reads 2 after trimming
    // selects Original.
    return stored.trimmed().toInt() == 2 ? ZipMode::Original : ZipMode::Assigned;
}

QString formatPostcode(const QString &cell, ZipMode mode) {
    QString code = cell;
    code.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    const QList<uint> chars = code.toUcs4();
    // Trace: "123-456" in Original mode strips to six characters and prints "1 2 3 - 4 5 6". The
    // same value in Assigned mode fails both tests and comes back as "123456".
    if (chars.size() > 5 && mode == ZipMode::Original)
        return spacedOut(chars.mid(0, 3)) + QStringLiteral(" - ") + spacedOut(chars.mid(3, 3));
    if (chars.size() >= 2 && chars.size() <= 5) return spacedOut(chars);
    return code;
}

QString phoneText(const QString &phone1, const QString &phone2) {
    return phone2.trimmed().isEmpty() ? phone1 : phone2;
}

QString nameLine(const QString &recipient, const QString &honorific, int limit) {
    if (recipient.trimmed().isEmpty()) return QString();
    const QList<uint> chars = (recipient + QLatin1Char(' ') + honorific).trimmed().toUcs4();
    // qMax turns a negative limit into an empty line. When the name is long, the honorific's
    // characters are the first to be cut.
    const QList<uint> cut = chars.mid(0, qMax(0, limit));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(cut.constData()), cut.size());
}

int nameLimit(const LabelLayout &layout, int pointSize, bool hasDeliveryCode) {
    const NameLimits &limits = hasDeliveryCode ? layout.nameLimitWithCode : layout.nameLimitWithoutCode;
    // Up to 9 points uses limits[0], exactly 10 uses limits[1], and anything larger, such as 12,
    // uses limits[2].
    if (pointSize <= 9) return limits[0];
    if (pointSize == 10) return limits[1];
    return limits[2];
}

QString addressText(const QString &address1, const QString &address2) {
    return address1 + QLatin1Char(' ') + address2;
}

int postcodeColumn(ZipMode mode) { return mode == ZipMode::Original ? rows::kOrigZip : rows::kZip; }

LabelTexts labelTexts(const rows::AddressRow &row, const LabelLayout &layout, const QString &honorific,
                      ZipMode mode, int otherPointSize) {
    // A delivery code of only blanks counts as absent when choosing the limit, but the raw cell is
    // still copied to deliveryCode.
    const bool hasCode = !row[rows::kDeliveryCode].trimmed().isEmpty();
    LabelTexts t;
    t.address = addressText(row[rows::kAddr1], row[rows::kAddr2]);
    t.phone = phoneText(row[rows::kPhone1], row[rows::kPhone2]);
    t.name = nameLine(row[rows::kRecipient], honorific, nameLimit(layout, otherPointSize, hasCode));
    t.deliveryCode = row[rows::kDeliveryCode];
    t.postcode = formatPostcode(row[postcodeColumn(mode)], mode);
    return t;
}

}  // namespace labels
