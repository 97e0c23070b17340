/*
 * Builds a lot-number address from the area words at the start of a result row and the query's
 * place, village and numbers.
 */
#include "logic/lookup/LotAddress.h"

#include <QStringList>

#include "logic/lookup/SearchQuery.h"

namespace {

bool isAreaWord(const QString &word) {
    static const QString kEndings = QStringLiteral("시도군구읍면");
    return word.size() > 1 && kEndings.contains(word.back());
}

}  // namespace

QString lotAddress(const QString &rowAddress, const SearchQuery &q) {
    if (!q.RoadName.isEmpty() || q.Emd.isEmpty() || q.MainNo.isEmpty()) return {};
    QStringList words;
    for (const QString &word : rowAddress.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Only the unbroken run of area words at the start is kept; the first other word ends it,
        // so later words never enter.
        if (!isAreaWord(word)) break;
        words.append(word);
    }
    if (words.isEmpty()) return {};
    // Prevents doubling the place when the row's last area word is already the query's 읍 or 면.
    if (words.last() != q.Emd) words.append(q.Emd);
    if (!q.Ri.isEmpty()) words.append(q.Ri);
    QString number = q.MainNo;
    if (!q.SubNo.isEmpty()) number += QLatin1Char('-') + q.SubNo;
    if (q.LotKind == QStringLiteral("산")) number.prepend(q.LotKind);
    words.append(number);
    return words.join(QLatin1Char(' '));
}
