/*
 * Searches a keyword query in two stages. First, one SQL text joins the building, range,
 * road-number, lot and place-range parts with UNION ALL. Then up to two engine lot searches add
 * rows, the second using the dong, village and numbers found inside the keyword. A database error
 * while analysing the keyword returns no rows, and a failed SQL query returns the rows gathered so
 * far.
 */
#include "logic/lookup/KeywordParts.h"
#include "logic/lookup/SearchEngineLots.h"
#include "logic/lookup/Searches.h"

namespace {

// The engine's lot rows for the fields as analysed; false when the engine rows failed.
bool firstEngineSet(SearchContext &ctx, SearchMode mode, QList<ResultRow> &rows) {
    const SearchQuery &q = ctx.query;
    const bool noPlace = q.Sido.isEmpty() && q.Sigungu.isEmpty() && q.Emd.isEmpty() && q.Ri.isEmpty();
    // Returning true here skips this engine call but still lets the second set run; only a failed
    // engine call stops it.
    if (noPlace && q.SigunguMatch != AreaMatch::None) return true;
    if (!q.Ri.isEmpty() && !q.MainNo.isEmpty() && q.DuplicatePlace != PlaceRepeat::Several) return true;
    if (!q.LotKind.isEmpty() && q.LotKind != QStringLiteral("산") && q.MainNo.isEmpty()) return true;
    const bool free = q.SigunguMatch == AreaMatch::None;
    // Without a matched district, the keyword fills an empty slot. With neither a dong nor a
    // village it becomes the dong. With a dong but no village it becomes the village: Emd '진천읍'
    // and Keyword '읍내' pass ri '읍내'.
    const QString emd = q.Emd.isEmpty() && q.Ri.isEmpty() && free ? q.Keyword : q.Emd;
    const QString ri = q.Ri.isEmpty() && !q.Emd.isEmpty() && free ? q.Keyword : q.Ri;
    return SearchEngineLots(ctx, q.Sido, q.Sigungu, emd, ri, q.MainNo, q.SubNo, mode, rows);
}

// The engine's lot rows for the place and number fused in the keyword.
void secondEngineSet(SearchContext &ctx, const KeywordFacts &f, SearchMode mode, QList<ResultRow> &rows) {
    const SearchQuery &q = ctx.query;
    const QString &d = f.dong, &v = f.village;
    if (!f.place || (d.isEmpty() && v.isEmpty())) return;
    if (!q.RoadName.isEmpty() && q.RoadName != d && q.RoadName != v && !StandsAtStart(q.RoadName, q.Keyword)) return;
    if (f.k.main.isEmpty() && q.LotKind != QStringLiteral("산")) return;
    if (q.Sido.isEmpty() && q.Sigungu.isEmpty() && d.isEmpty() && q.RoadName.isEmpty() && v.isEmpty() &&
        f.k.main.isEmpty() && f.k.sub.isEmpty())
        return;
    const QString emd = d.isEmpty() ? q.Emd : d;
    // A dong found in the keyword keeps the query's village; without one, the keyword's village is
    // used, else the query's.
    const QString ri = !d.isEmpty() ? q.Ri : !v.isEmpty() ? v : q.Ri;
    SearchEngineLots(ctx, q.Sido, q.Sigungu, emd, ri, f.k.main.isEmpty() ? q.MainNo : f.k.main,
                     f.k.sub.isEmpty() ? q.SubNo : f.k.sub, mode, rows);
}

}  // namespace

QList<ResultRow> SearchByKeyword(SearchContext &ctx, SearchMode mode) {
    const SearchQuery &q = ctx.query;
    QList<ResultRow> rows;
    KeywordFacts f;
    try {
        f = AnalyseKeyword(ctx);
    } catch (const DbError &) {
        return rows;  // the search ends quietly on a database error
    }
    SqlText sql = KeywordBuildingPart(q, f);
    for (const SqlText &part : {KeywordRangePart(q), KeywordRoadNumberPart(q, f), KeywordLotPart(q, f),
                                KeywordPlaceRangePart(q, f)})
        sql.add(" UNION ALL ").append(part);
    if (!appendQueryRows(ctx.dm, sql, mode, rows)) return rows;
    if (firstEngineSet(ctx, mode, rows)) secondEngineSet(ctx, f, mode, rows);
    return rows;
}
