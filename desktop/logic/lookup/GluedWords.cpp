#include "logic/lookup/GluedWords.h"

#include <QSqlQuery>

#include "logic/base/DataModule.h"
#include "logic/lookup/AreaTables.h"
#include "logic/lookup/PlaceLookups.h"
#include "logic/lookup/TextRules.h"

namespace {

bool isRoadWord(const QString &word) { return MatchesPattern(QStringLiteral(".+(로|길|거리|고개)$"), word); }

bool isAreaName(const QString &name, const AreaNameTable &areas) {
    SearchQuery probe;
    if (FindProvince(probe, name)) return true;
    return EndsWithAnyOf(name, QStringLiteral("시군구")) && areas.hasShortName(name);
}

// Road names are stored with Latin letters in capitals ("APEC로").
bool roadNamed(TdmMain &dm, const QString &road) {
    const QString stored = road.toUpper();
    QSqlQuery query = dm.exec(QStringLiteral("SELECT 1 FROM PICMT0885 WHERE RD_NM = :p0 LIMIT 1"),
                              {{QStringLiteral(":p0"), stored}});
    return query.next() || RoadRangesNamed(dm, stored);
}

// The words `word` is made of, or `word` alone. The longest area name at the start wins.
QStringList piecesOf(const QString &word, TdmMain &dm, const AreaNameTable &areas, bool wholeChecked = false) {
    if (!isRoadWord(word)) return {word};
    for (qsizetype cut = word.size() - 2; cut >= 2; --cut) {
        const QString head = word.left(cut);
        if (!isAreaName(head, areas)) continue;
        if (!wholeChecked) {
            if (roadNamed(dm, word)) return {word};  // 동구청로 is a road, not 동구 and 청로
            wholeChecked = true;
        }
        const QString rest = word.mid(cut);
        const QStringList tail = piecesOf(rest, dm, areas);
        if (tail.size() > 1 || roadNamed(dm, rest)) return QStringList{head} + tail;
    }
    return {word};
}

}  // namespace

QStringList SplitGluedAreaNames(const QStringList &words, TdmMain &dm, const AreaNameTable &areas) {
    QStringList out;
    for (const QString &word : words) out += piecesOf(word, dm, areas);
    return out;
}
