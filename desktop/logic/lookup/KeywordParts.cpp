/*
 * Works out the keyword's shape and number, then builds the five query parts of the keyword search
 * from those facts and the analysed query fields. For a place keyword, it also resolves the legal
 * dong and whether the dong or village repeats. Each builder starts from a result template and
 * adds AND conditions with named parameters. Where a branch has no value to bind, it adds a fixed
 * comparison instead. KeywordRangePart reads only the query; the other builders also need the
 * KeywordFacts that AnalyseKeyword returns.
 */
#include "logic/lookup/KeywordParts.h"

#include "logic/lookup/ConditionGroups.h"
#include "logic/base/Cp949.h"
#include "logic/lookup/PlaceLookups.h"
#include "logic/lookup/ResultTemplates.h"
#include "logic/lookup/TextRules.h"

using Conditions::prefix;

KeywordFacts AnalyseKeyword(SearchContext &ctx) {
    const SearchQuery &q = ctx.query;
    KeywordFacts f;
    f.road = MatchesPattern(kRoadKeywordPattern, q.Keyword);
    f.town = MatchesPattern(kTownKeywordPattern, q.Keyword);
    f.place = MatchesPattern(kPlaceKeywordPattern, q.Keyword);
    f.k = SplitKeywordNumber(q.Keyword);
    // More than one CP949 byte: a single ASCII character counts as short, while one Hangul
    // syllable (two bytes) already counts as long.
    f.longKeyword = cp949::byteLength(q.Keyword) > 1;
    // Any other shape stops here, so placeName, village and dong stay empty and duplicate stays
    // Unknown.
    if (!f.place) return f;
    f.placeName = f.k.name;  // SearchQuery.Emd stays as it is: only this copy is resolved
    int legal = ResolveLegalDong(ctx.dm, q.Sido, q.Sigungu, f.placeName);
    // ResolveLegalDong may replace placeName with the single legal dong it maps to. A name not
    // ending in digits and 동 gets count 1, so CheckDuplicatePlace compares the dong name directly.
    // Then exactly one of village and dong receives the name.
    if (!MatchesPattern(QStringLiteral(".+([0-9]+동)$"), f.placeName)) legal = 1;
    (MatchesPattern(QStringLiteral(".+(리)"), f.placeName) ? f.village : f.dong) = f.placeName;
    f.duplicate = CheckDuplicatePlace(ctx.dm, q.Sido, q.Sigungu, f.dong, legal, f.village);
    return f;
}

SqlText KeywordBuildingPart(const SearchQuery &q, const KeywordFacts &f) {
    SqlText s;
    s.add(ResultTemplates::buildingRoadRows());
    if (!q.Sido.isEmpty()) s.add(" AND si_nm = :p1 ", "p1", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "sgg_nm", "p2", q.Sigungu);
    // An Emd equal to RoadName is not added, so a word that was read as both constrains only the
    // road column.
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) prefix(s, "emd_nm", "p3", q.Emd);
    if (!q.RoadName.isEmpty()) prefix(s, "rd_nm", "p4", q.RoadName);
    if (!q.Ri.isEmpty() && q.Ri != q.Keyword) prefix(s, "ri_nm", "p5", q.Ri);
    // A keyword of at most one CP949 byte binds nothing and gets the fixed SEARCH_WORD comparison
    // instead.
    if (f.longKeyword) prefix(s, "SEARCH_WORD", "aaa", q.Keyword);
    else if (!q.Keyword.isEmpty()) s.add(" AND SEARCH_WORD = 'XXX' ");
    Conditions::buildingNumber(s, q.LotKind, q.MainNo, q.SubNo, "p6", "p7");
    return s;
}

SqlText KeywordRangePart(const SearchQuery &q) {
    SqlText s;
    s.add(ResultTemplates::rangeRows(false));
    // matchOnly is false only when the Sigungu match was given up (None); in that case the keyword
    // itself serves as the road name below.
    const bool matchOnly = q.SigunguMatch != AreaMatch::None;
    // With no area, place or road and a Sigungu match pending, the fixed EMD_NM comparison takes
    // the place of a Sido condition.
    if (q.Sido.isEmpty() && q.Sigungu.isEmpty() && q.Emd.isEmpty() && q.RoadName.isEmpty() && matchOnly)
        s.add(" AND EMD_NM = 'XXX' ");
    else if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p9 ", "p9", q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p10", q.Sigungu);
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) prefix(s, "EMD_NM", "p11", q.Emd);
    if (!q.RoadName.isEmpty() || !matchOnly) {
        // When matchOnly is false, keyword K with RoadName R searches the road KR, or K alone when
        // R is empty. When matchOnly is true, only R is searched.
        const QString road = matchOnly ? q.RoadName : q.RoadName.isEmpty() ? q.Keyword : q.Keyword + q.RoadName;
        prefix(s, "RD_NM", "p12", road);
    }
    Conditions::rangeNumber(s, q.LotKind, q.MainNo, "p13", Conditions::RangeForm::OpenEnd);
    Conditions::rangeSubNumber(s, q.MainNo, q.SubNo, "p14", "p15", Conditions::RangeForm::OpenEnd);
    return s;
}

namespace {

void areaConditions(SqlText &s, const SearchQuery &q, const QString &sidoName, const QString &sigunguName) {
    // The parameter name doubles as the placeholder, so each part passes its own names (p21/p22,
    // p28/p29) and they never clash.
    if (!q.Sido.isEmpty()) s.add(QStringLiteral(" AND SI_NM = :%1 ").arg(sidoName), sidoName, q.Sido);
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", sigunguName, q.Sigungu);
}

void emdPrefix(SqlText &s, const SearchQuery &q) {
    if (!q.Emd.isEmpty() && q.Emd != q.RoadName) prefix(s, "EMD_NM", "p23", q.Emd);
}

void keywordNumbers(SqlText &s, const KeywordFacts &f) {
    if (!f.k.main.isEmpty()) s.add(" AND :p25 = BD_MA_SN ", "p25", f.k.main);
    if (!f.k.sub.isEmpty()) s.add(" AND :p26 = BD_SB_SN ", "p26", f.k.sub);
}

// The lot kind chooses the extra condition. None adds only the main number, 지하 adds UDRGRND_YN
// '1', 수상 adds '3', and any other kind adds the fixed SEARCH_WORD comparison.
QString roadNumberPrefix(const QString &lotKind) {
    if (lotKind.isEmpty()) return QStringLiteral(" AND :p25 = BD_MA_SN ");
    if (lotKind == QStringLiteral("지하")) return QStringLiteral(" AND UDRGRND_YN = '1' AND  :p25 = BD_MA_SN ");
    if (lotKind == QStringLiteral("수상")) return QStringLiteral(" AND UDRGRND_YN = '3' AND  :p25 = BD_MA_SN ");
    return QStringLiteral(" AND SEARCH_WORD = 'XXX' AND  :p25 = BD_MA_SN ");
}

}  // namespace

SqlText KeywordRoadNumberPart(const SearchQuery &q, const KeywordFacts &f) {
    SqlText s;
    s.add(ResultTemplates::buildingRoadRows());
    if (f.road) {
        areaConditions(s, q, "p21", "p22");
        emdPrefix(s, q);
        // For "테헤란로152" this gives RD_NM = 테헤란로 and BD_MA_SN = 152. A road name already analysed
        // from other words takes precedence, so the keyword's name part is not bound.
        if (f.k.name.isEmpty() || !q.RoadName.isEmpty()) s.add(" AND SEARCH_WORD = 'XXX' ");
        else s.add(" AND RD_NM = :p24 ", "p24", f.k.name);
        keywordNumbers(s, f);
    } else if (f.town) {
        areaConditions(s, q, "p21", "p22");
        // A town keyword binds its name part to EMD_NM only when the analysis found no 읍/면/동 of
        // its own.
        if (f.k.name.isEmpty() || !q.Emd.isEmpty()) s.add(" AND SEARCH_WORD = 'XXX' ");
        else s.add(" AND EMD_NM = :p23 ", "p23", f.k.name);
        if (!q.RoadName.isEmpty()) s.add(" AND RD_NM = :p24 ", "p24", q.RoadName);
        keywordNumbers(s, f);
    } else if (!q.RoadName.isEmpty() && !q.MainNo.isEmpty()) {
        areaConditions(s, q, "p21", "p22");
        emdPrefix(s, q);
        s.add(" AND RD_NM = :p24 ", "p24", q.RoadName);
        s.add(roadNumberPrefix(q.LotKind), "p25", q.MainNo);
        if (!q.SubNo.isEmpty()) s.add(" AND :p26 = BD_SB_SN ", "p26", q.SubNo);
        if (f.longKeyword) s.add(" AND DISPLAY_WORD IS NULL ");
    } else {
        s.add(" AND SEARCH_WORD = 'XXX' ");
    }
    return s;
}

SqlText KeywordLotPart(const SearchQuery &q, const KeywordFacts &f) {
    SqlText s;
    s.add(ResultTemplates::buildingLotRows());
    if (f.place) {
        areaConditions(s, q, "p28", "p29");
        // A village name is matched on RI_NM under the query's Emd; otherwise the name is matched
        // on EMD_NM under the query's Ri.
        if (MatchesPattern(QStringLiteral(".+(리)"), f.placeName)) {
            if (!q.Emd.isEmpty()) prefix(s, "EMD_NM", "p30", q.Emd);
            if (f.placeName.isEmpty() || !q.Ri.isEmpty()) s.add(" AND SEARCH_WORD = 'XXX' ");
            else s.add(" AND RI_NM = :p31 ", "p31", f.placeName);
        } else {
            if (f.placeName.isEmpty() || !q.Emd.isEmpty()) s.add(" AND SEARCH_WORD = 'XXX' ");
            else prefix(s, "EMD_NM", "p30", f.placeName);
            if (!q.Ri.isEmpty()) prefix(s, "RI_NM", "p31", q.Ri);
        }
        if (!f.k.main.isEmpty()) s.add(" AND :p32 = LNDN_MA_SN ", "p32", f.k.main);
        if (!f.k.sub.isEmpty()) s.add(" AND :p33 = LNDN_SB_SN ", "p33", f.k.sub);
    } else if (!q.Ri.isEmpty() && !q.MainNo.isEmpty()) {
        areaConditions(s, q, "p28", "p29");
        if (!q.Emd.isEmpty()) prefix(s, "EMD_NM", "p30", q.Emd);
        s.add(" AND RI_NM = :p31 ", "p31", q.Ri);
        s.add(" AND :p32 = LNDN_MA_SN ", "p32", q.MainNo);
        if (!q.SubNo.isEmpty()) s.add(" AND :p33 = LNDN_SB_SN ", "p33", q.SubNo);
    } else {
        s.add(" AND SEARCH_WORD = 'XXX' ");
    }
    return s;
}

SqlText KeywordPlaceRangePart(const SearchQuery &q, const KeywordFacts &f) {
    SqlText s;
    s.add(ResultTemplates::rangeRows(false));
    // This part runs only for a place keyword whose dong or village occurs more than once
    // (Several); otherwise 1 <> 1 makes it return no rows.
    if (!f.place || f.duplicate != PlaceRepeat::Several) return s.add(" AND 1 <> 1 ");
    const QString &v = f.village, &d = f.dong;
    // A village that is not the road name gets the fixed EMD_NM comparison in place of a Sido
    // condition, as does a query with no area, dong or road.
    if (!q.Sido.isEmpty() || !q.Sigungu.isEmpty() || !d.isEmpty() || !q.RoadName.isEmpty()) {
        if (!v.isEmpty() && v != q.RoadName) s.add(" AND EMD_NM = 'XXX' ");
        else if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p34 ", "p34", q.Sido);
    } else {
        s.add(" AND EMD_NM = 'XXX' ");
    }
    if (!q.Sigungu.isEmpty()) prefix(s, "SGG_NM", "p35", q.Sigungu);
    if (!d.isEmpty() && d != q.RoadName) prefix(s, "EMD_NM", "p36", d);
    if (!q.RoadName.isEmpty()) prefix(s, "RD_NM", "p37", q.RoadName);
    Conditions::rangeNumber(s, q.LotKind, f.k.main, "p38");
    Conditions::rangeSubNumber(s, f.k.main, f.k.sub, "p39", "p40");
    // When nothing narrows the search, not even a keyword number, 1 <> 1 makes the part return no
    // rows.
    if (q.Sido.isEmpty() && q.Sigungu.isEmpty() && d.isEmpty() && q.RoadName.isEmpty() && v.isEmpty() &&
        f.k.main.isEmpty() && f.k.sub.isEmpty())
        s.add(" AND 1 <> 1 ");
    return s;
}
