/*
 * Picks one search for an analysed query in a fixed order of precedence. When the narrower search
 * returns nothing, it falls back to road ranges. The two entry points differ only in mode and in
 * whether road ranges also follow a road-plus-number search that found rows.
 */
#include "logic/lookup/RunSearch.h"

#include "logic/lookup/Searches.h"
#include "logic/lookup/TextRules.h"

namespace {

// Only a number: no place, road, name, box or postcode to narrow it down.
bool numberAlone(const SearchQuery &q) {
    if (q.MainNo.isEmpty()) return false;
    for (const QString *f :
         {&q.Sido, &q.Sigungu, &q.Emd, &q.RoadName, &q.Ri, &q.Keyword, &q.PoBox, &q.Postcode, &q.OldPostcode})
        if (!f->isEmpty()) return false;
    return true;
}

QList<ResultRow> choose(SearchContext &ctx, SearchMode mode, bool rangesAfterBuildings) {
    const SearchQuery &q = ctx.query;
    if (numberAlone(q)) {
        // Every range of the country holds such a number: ask for a place instead.
        if (mode == SearchMode::MainWindow) ctx.notifier.information(kNumberAloneCaption, kNumberAloneText);
        return {};
    }
    if (!q.Postcode.isEmpty() || !q.OldPostcode.isEmpty()) return SearchByPostcode(ctx, mode);
    if (!q.PoBox.isEmpty()) return SearchByPoBox(ctx, mode);
    if (!q.Keyword.isEmpty()) {
        const QList<ResultRow> rows = SearchByKeyword(ctx, mode);
        return rows.isEmpty() ? SearchRoadRanges(ctx, mode) : rows;
    }
    // Emd '진천읍' with MainNo 22 is sent to the building-number search rather than the lot search,
    // because the name ends in 읍.
    const bool townEmd = MatchesPattern(QStringLiteral(".+(면|읍)"), q.Emd);
    // A road needs a number here unless a dong is named that is not a 읍/면 and differs from the
    // road name itself. The analysis copies a word ending in 로 into Emd, so the two can be equal.
    if (!q.RoadName.isEmpty() && (!q.MainNo.isEmpty() || (!q.Emd.isEmpty() && !townEmd && q.Emd != q.RoadName))) {
        const QList<ResultRow> rows = SearchByBuildingNumber(ctx, mode);
        if (rangesAfterBuildings || rows.isEmpty()) return rows + SearchRoadRanges(ctx, mode);
        return rows;
    }
    if (!q.Emd.isEmpty() && !q.MainNo.isEmpty()) {
        const QList<ResultRow> rows = townEmd ? SearchByBuildingNumber(ctx, mode) : SearchByLotNumber(ctx, mode);
        return rows.isEmpty() ? SearchRoadRanges(ctx, mode) : rows;
    }
    return SearchRoadRanges(ctx, mode);
}

}  // namespace

QList<ResultRow> RunSearch(SearchContext &ctx) { return choose(ctx, SearchMode::MainWindow, true); }

QList<ResultRow> RunCandidateSearch(SearchContext &ctx) { return choose(ctx, SearchMode::Workbench, false); }
