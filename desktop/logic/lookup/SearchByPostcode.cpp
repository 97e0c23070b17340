/*
 * Looks up addresses by postcode by joining three parts with UNION ALL: buildings, lot-number
 * ranges and post-office boxes, each tied to AREA_CD = Postcode. The narrowing for province, area,
 * dong, road and village is added to each part. Only when the new postcode is empty and an old
 * six-digit code was given does it run the building part on OLD_AREA_CD, alone and ordered. Every
 * part is run through appendQueryRows, so a database error ends the search with the rows read so
 * far.
 */
#include "logic/lookup/ConditionGroups.h"
#include "logic/lookup/ResultTemplates.h"
#include "logic/lookup/Searches.h"

namespace {

using Conditions::prefix;

SqlText buildingPart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::buildingRoadRows());
    // An empty postcode keeps the part in the union but lets no row through.
    if (q.Postcode.isEmpty()) s.add(" AND 1 <> 1 ");
    else s.add(" AND AREA_CD = :p1 ", "p1", q.Postcode);
    if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p21 ", "p21", q.Sido);
    if (!q.Sigungu.isEmpty()) {
        if (q.SigunguCount < 2) prefix(s, "SGG_NM", "p31", q.Sigungu);
        else Conditions::areaList(s, q.Sigungu, "p31", "p41");
    }
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) s.add(" AND EMD_NM = :p91 ", "p91", q.Emd);
    // The range from the road name up to it followed by char(1114111), the highest Unicode code
    // point, holds every road name that starts with the word.
    if (!q.Emd.isEmpty() && q.Emd == q.RoadName)
        s.add(" AND (EMD_NM = :p91 OR (RD_NM >= :p101 AND RD_NM < :p101 || char(1114111)) ) ")
            .bind("p91", q.Emd)
            .bind("p101", q.RoadName);
    if (!q.RoadName.isEmpty() && q.RoadName != q.Emd) prefix(s, "RD_NM", "p51", q.RoadName);
    // A village equal to the road name is already covered by the road condition above.
    if (!q.Ri.isEmpty() && q.Ri != q.RoadName) prefix(s, "RI_NM", "p61", q.Ri);
    Conditions::buildingNumber(s, q.LotKind, q.MainNo, q.SubNo, "p71", "p81");
    return s;
}

SqlText postcodeRangePart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::rangeRows(false));
    if (q.Postcode.isEmpty()) s.add(" AND 1 <> 1 ");
    else s.add(" AND AREA_CD = :p2 ", "p2", q.Postcode);
    // A village other than the road empties this part; the province is bound only when that is not
    // the case.
    if (!q.Ri.isEmpty() && q.Ri != q.RoadName) s.add(" AND 1 <> 1 ");
    else if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p12 ", "p12", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p22", q.Sigungu);
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) prefix(s, "EMD_NM", "p42", q.Emd);
    if (!q.RoadName.isEmpty()) prefix(s, "RD_NM", "p52", q.RoadName);
    Conditions::rangeNumber(s, q.LotKind, q.MainNo, "p62");
    Conditions::rangeSubNumber(s, q.MainNo, q.SubNo, "p72", "p82");
    return s;
}

// Box rows narrowed by postcode and area, with the dong as a prefix; no box number condition is
// applied.
SqlText boxPart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::postcodeBoxRows());
    if (q.Postcode.isEmpty()) s.add(" AND 1 <> 1 ");
    else s.add(" AND AREA_CD = :p3 ", "p3", q.Postcode);
    if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p13 ", "p13", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p23", q.Sigungu);
    if (!q.Emd.isEmpty()) prefix(s, "EMD_NM", "p33", q.Emd);
    return s;
}

// The buildings that had the old six-digit postcode, with their postcodes of today. Only the
// buildings keep the old code.
SqlText oldPostcodePart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::buildingRoadRows()).add(" AND OLD_AREA_CD = :p4 ", "p4", q.OldPostcode);
    if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p14 ", "p14", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p24", q.Sigungu);
    // Orders by the template's output names areaCd and addr.
    return s.add(" ORDER BY areaCd, addr ");
}

}  // namespace

QList<ResultRow> SearchByPostcode(SearchContext &ctx, SearchMode mode) {
    QList<ResultRow> rows;
    // The old code is used only when the new one is empty; this path skips the three-part union.
    if (ctx.query.Postcode.isEmpty() && !ctx.query.OldPostcode.isEmpty()) {
        appendQueryRows(ctx.dm, oldPostcodePart(ctx.query), mode, rows);
        return rows;
    }
    SqlText sql = buildingPart(ctx.query);
    // The parameter names given to the three parts all differ, which matters because append() lets
    // a repeated name overwrite the earlier value.
    sql.add(" UNION ALL ").append(postcodeRangePart(ctx.query)).add(" UNION ALL ").append(boxPart(ctx.query));
    appendQueryRows(ctx.dm, sql, mode, rows);
    return rows;
}
