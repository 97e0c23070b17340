/*
 * Turns result rows into one text and back: fields are joined by ';' and each row ends with '|';
 * parsing splits on both and skips empty records, so the closing '|' adds no row.
 */
#include "logic/lookup/ResultRow.h"

#include <QStringList>

QString ResultRow::toText() const {
    const QStringList fields = {postcode,     address,      englishOrKind, fromNumber, toNumber,
                                shortAddress, baseAddress,  underAddress,  setFlag};
    return fields.join(QLatin1Char(';')) + QLatin1Char('|');
}

QList<ResultRow> ResultRow::parseAll(const QString &text) {
    QList<ResultRow> rows;
    const QStringList records = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &record : records) {
        const QStringList f = record.split(QLatin1Char(';'));
        // A record with fewer than nine fields gets empty text for the missing ones, and fields
        // past the ninth are ignored.
        auto at = [&f](int i) { return i < f.size() ? f[i] : QString(); };
        rows.append({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8)});
    }
    return rows;
}
