// The building-number and lot-number searches: they differ only in their building part.
#include "logic/lookup/ConditionGroups.h"
#include "logic/lookup/ResultTemplates.h"
#include "logic/lookup/SearchEngineLots.h"
#include "logic/lookup/Searches.h"

namespace {

using Conditions::prefix;

// Building rows narrowed by exact province, dong and road names, with the number conditions left
// to Conditions::buildingNumber under p51 and p61.
SqlText buildingNumberPart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::buildingRoadRows());
    if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p1 ", "p1", q.Sido);
    if (!q.Sigungu.isEmpty()) {
        // A short area name shared by two or more area rows goes to Conditions::areaList with two
        // parameters; otherwise it is a prefix match.
        if (q.SigunguCount < 2) prefix(s, "SGG_NM", "p21", q.Sigungu);
        else Conditions::areaList(s, q.Sigungu, "p21", "p22");
    }
    // When the analysis put the same word in Emd and RoadName, it is read as a road: for Emd =
    // RoadName = "세종로" only the RD_NM condition under p31 below is added, and p41 is skipped.
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) s.add(" AND EMD_NM = :p31 ", "p31", q.Emd);
    if (!q.Emd.isEmpty() && q.Emd == q.RoadName) s.add(" AND RD_NM = :p31 ", "p31", q.RoadName);
    if (!q.RoadName.isEmpty() && q.RoadName != q.Emd) s.add(" AND RD_NM = :p41 ", "p41", q.RoadName);
    Conditions::buildingNumber(s, q.LotKind, q.MainNo, q.SubNo, "p51", "p61");
    return s;
}

// Differs from the building part in its area, road and number conditions: the area is always a
// prefix match, and a word held both as dong and road matches either the dong exactly or any road
// name starting with it.
SqlText lotNumberPart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::buildingRoadRows());
    if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p1 ", "p1", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p21", q.Sigungu);
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) s.add(" AND EMD_NM = :p31 ", "p31", q.Emd);
    if (!q.Emd.isEmpty() && q.Emd == q.RoadName)
        s.add(" AND ( EMD_NM = :p31 OR (RD_NM >= :p32 AND RD_NM < :p32 || char(1114111)) ) ")
            .bind("p31", q.Emd)
            .bind("p32", q.RoadName);
    // The road-name column is compared with the village: a village narrows the building part to
    // nothing, and the engine rows answer for it.
    if (!q.Ri.isEmpty()) s.add(" AND RD_NM = :p33 ", "p33", q.Ri);
    if (!q.RoadName.isEmpty() && q.RoadName != q.Emd) prefix(s, "RD_NM", "p41", q.RoadName);
    // 지하 and 수상 compare the building-number columns; 산, an empty kind or any other kind compare
    // the lot-number columns.
    const bool building = q.LotKind == QStringLiteral("지하") || q.LotKind == QStringLiteral("수상");
    const QString mainCol = building ? QStringLiteral("BD_MA_SN") : QStringLiteral("LNDN_MA_SN");
    const QString subCol = building ? QStringLiteral("BD_SB_SN") : QStringLiteral("LNDN_SB_SN");
    // Only the column name is pasted, and it is always one of the two fixed names chosen above;
    // the number itself is bound.
    if (!q.MainNo.isEmpty()) s.add(QStringLiteral(" AND :p51 = %1 ").arg(mainCol), "p51", q.MainNo);
    if (!q.SubNo.isEmpty()) s.add(QStringLiteral(" AND :p61 = %1 ").arg(subCol), "p61", q.SubNo);
    Conditions::prefixFilter(s, q.LotKind);
    return s;
}

// Lot-number range rows, returned only for a dong or village that occurs more than once in its
// area; otherwise the part ends at once with a condition that no row meets.
SqlText rangePart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::rangeRows(false));
    if (q.DuplicatePlace != PlaceRepeat::Several) return s.add(" AND 1 <> 1 ");
    // With no place at all, or with a village other than the road, the dong is tied to the literal
    // 'XXX' instead of binding the province, so the province is bound only in the last branch.
    if (q.Sido.isEmpty() && q.Sigungu.isEmpty() && q.Emd.isEmpty() && q.RoadName.isEmpty())
        s.add(" AND EMD_NM = 'XXX' ");
    else if (!q.Ri.isEmpty() && q.Ri != q.RoadName) s.add(" AND EMD_NM = 'XXX' ");
    else if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p2 ", "p2", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p22", q.Sigungu);
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) prefix(s, "EMD_NM", "p42", q.Emd);
    if (!q.RoadName.isEmpty()) prefix(s, "RD_NM", "p52", q.RoadName);
    Conditions::rangeNumber(s, q.LotKind, q.MainNo, "p62");
    Conditions::rangeSubNumber(s, q.MainNo, q.SubNo, "p72", "p82");
    // With every field empty the part gives no rows at all instead of every range.
    if (q.Sido.isEmpty() && q.Sigungu.isEmpty() && q.Emd.isEmpty() && q.RoadName.isEmpty() && q.Ri.isEmpty() &&
        q.MainNo.isEmpty() && q.SubNo.isEmpty())
        s.add(" AND 1 <> 1 ");
    return s;
}

// Engine rows are asked for only for a repeated place, when a keyword comes with a dong or
// village, when any road equals the dong or village, for an empty or 산 lot kind, and when at least
// one field is set.
bool wantsEngineRows(const SearchQuery &q) {
    if (q.DuplicatePlace != PlaceRepeat::Several) return false;
    if (!q.Keyword.isEmpty() && q.Emd.isEmpty() && q.Ri.isEmpty()) return false;
    if (!q.RoadName.isEmpty() && q.RoadName != q.Emd && q.RoadName != q.Ri) return false;
    if (!q.LotKind.isEmpty() && q.LotKind != QStringLiteral("산")) return false;
    return !(q.Sido.isEmpty() && q.Sigungu.isEmpty() && q.Emd.isEmpty() && q.RoadName.isEmpty() &&
             q.Ri.isEmpty() && q.MainNo.isEmpty() && q.SubNo.isEmpty() && q.Keyword.isEmpty());
}

QList<ResultRow> runNumberSearch(SearchContext &ctx, SqlText sql, SearchMode mode) {
    const SearchQuery &q = ctx.query;
    sql.add(" UNION ALL ").append(rangePart(q));
    QList<ResultRow> rows;
    // On a database error the rows gathered so far are returned and the engine is not asked.
    if (!appendQueryRows(ctx.dm, sql, mode, rows)) return rows;
    // The engine's own result is ignored; its rows, if any, come after the query rows.
    if (wantsEngineRows(q)) SearchEngineLots(ctx, q.Sido, q.Sigungu, q.Emd, q.Ri, q.MainNo, q.SubNo, mode, rows);
    return rows;
}

}  // namespace

QList<ResultRow> SearchByBuildingNumber(SearchContext &ctx, SearchMode mode) {
    return runNumberSearch(ctx, buildingNumberPart(ctx.query), mode);
}

QList<ResultRow> SearchByLotNumber(SearchContext &ctx, SearchMode mode) {
    return runNumberSearch(ctx, lotNumberPart(ctx.query), mode);
}
