#include <QSqlQuery>

#include "logic/lookup/ConditionGroups.h"
#include "logic/lookup/KeywordNumber.h"
#include "logic/lookup/PlaceLookups.h"
#include "logic/lookup/ResultTemplates.h"
#include "logic/lookup/SearchEngineLots.h"
#include "logic/lookup/Searches.h"
#include "logic/lookup/TextRules.h"

namespace {

// The fields the road-range search works on, completed from the keyword.
struct Copies {
    QString sido, sigungu, emd, ri, road, keyword, main, sub;
    bool wholeRoad = false;   // road is a whole road name with ranges of its own: compared whole
    bool roadNoPlace = false;  // ... and no lot place has its name
    bool placesEmpty() const { return sido.isEmpty() && sigungu.isEmpty() && emd.isEmpty() && road.isEmpty(); }
};

void takeNumbers(Copies &c, const KeywordNumber &k) {
    if (!c.main.isEmpty()) return;
    c.main = k.main;
    if (c.sub.isEmpty()) c.sub = k.sub;
}

// May throw DbError (ResolveLegalDong); changes q.Emd for a place keyword.
Copies complete(SearchContext &ctx) {
    SearchQuery &q = ctx.query;
    Copies c{q.Sido, q.Sigungu, q.Emd, q.Ri, q.RoadName, q.Keyword, q.MainNo, q.SubNo};
    if (MatchesPattern(kRoadKeywordPattern, c.keyword)) {
        const KeywordNumber k = SplitKeywordNumber(c.keyword);
        if (c.road.isEmpty()) c.road = k.name;
        takeNumbers(c, k);
    } else if (MatchesPattern(kPlaceKeywordPattern, c.keyword)) {
        const KeywordNumber k = SplitKeywordNumber(c.keyword);
        QString place = k.name;
        ResolveLegalDong(ctx.dm, q.Sido, q.Sigungu, place);
        q.Emd = place;  // kept for good: the main window reads it after the search
        QString &target = MatchesPattern(QStringLiteral(".+(리)"), place) ? c.ri : c.emd;
        if (target.isEmpty()) target = place;
        takeNumbers(c, k);
    }
    if (!c.keyword.isEmpty()) {
        if (c.road.isEmpty()) c.road = c.keyword;
        if (c.emd.isEmpty()) {
            if (!StandsAtStart(c.road, c.keyword)) c.emd = c.keyword;
        } else if (c.ri.isEmpty() && !StandsAtStart(c.emd, c.keyword)) {
            c.ri = c.keyword;
        }
    }
    // "가가로 1" is 가가로 itself, not every 가가로N번길 of the country; a part of a name
    // ("세종") still finds the roads it starts.
    c.wholeRoad = !c.main.isEmpty() && MatchesPattern(QStringLiteral(".+(로|길|거리|고개)$"), c.road) &&
                  RoadRangesNamed(ctx.dm, c.road);
    c.roadNoPlace = c.wholeRoad && c.emd == c.road && !LotPlaceNamed(ctx.dm, c.road);
    return c;
}

SqlText rangeQuery(const Copies &c, const QString &lotKind) {
    using Conditions::prefix;
    SqlText s;
    s.add("  SELECT * FROM ( ").add(ResultTemplates::rangeRows(true));
    if (c.placesEmpty()) s.add(" AND EMD_NM = 'XXX' ");
    else if (!c.ri.isEmpty() && c.ri != c.road) s.add(" AND EMD_NM = 'XXX' ");
    else if (!c.sido.isEmpty()) s.add(" AND SI_NM = :p1 ", "p1", c.sido);
    if (!c.sigungu.isEmpty()) prefix(s, "SGG_NM", "p21", c.sigungu);
    if (!c.emd.isEmpty() && c.emd != c.road) prefix(s, "EMD_NM", "p31", c.emd);
    if (c.wholeRoad) s.add(" AND RD_NM = :p41 ", "p41", c.road);
    else if (!c.road.isEmpty()) prefix(s, "RD_NM", "p41", c.road);
    Conditions::rangeNumber(s, lotKind, c.main, "p51");
    Conditions::rangeSubNumber(s, c.main, c.sub, "p61", "p62");
    if (c.placesEmpty() && c.ri.isEmpty() && c.main.isEmpty() && c.sub.isEmpty()) s.add(" AND 1 <> 1 ");
    // maSn and sbSn are texts: "10" sorts before "9", as the database always ordered them.
    return s.add(" ) ORDER BY siNm, sggNm, emdNm, rdNm, maSn, sbSn, lndnMaSn, lndnSbSn ");
}

bool wantsEngineRows(const Copies &c, const SearchQuery &q) {
    // A road name that is no lot place: the engine would walk the country for nothing.
    if (c.roadNoPlace) return false;
    if (!c.keyword.isEmpty() && c.emd.isEmpty() && c.ri.isEmpty()) return false;
    if (!c.road.isEmpty() && c.road != c.emd && c.road != c.ri) return false;
    if (!q.LotKind.isEmpty() && q.LotKind != QStringLiteral("산")) return false;
    return !(c.placesEmpty() && c.ri.isEmpty() && c.main.isEmpty() && c.sub.isEmpty() && c.keyword.isEmpty());
}

}  // namespace

QList<ResultRow> SearchRoadRanges(SearchContext &ctx, SearchMode mode) {
    QList<ResultRow> rows;
    Copies c;
    try {
        c = complete(ctx);
    } catch (const DbError &) {
        return rows;  // a failed look-up ends the search quietly, as every search does
    }
    const SearchQuery &q = ctx.query;
    if (!appendQueryRows(ctx.dm, rangeQuery(c, q.LotKind), mode, rows)) return rows;
    if (wantsEngineRows(c, q)) SearchEngineLots(ctx, q.Sido, q.Sigungu, q.Emd, q.Ri, q.MainNo, q.SubNo, mode, rows);
    return rows;
}
