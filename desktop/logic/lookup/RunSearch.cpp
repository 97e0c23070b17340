#include "logic/lookup/RunSearch.h"

#include "logic/lookup/Searches.h"
#include "logic/lookup/TextRules.h"

namespace {

QString choose(SearchContext &ctx, SearchMode mode, bool rangesAfterBuildings) {
    const SearchQuery &q = ctx.query;
    if (!q.Postcode.isEmpty()) return SearchByPostcode(ctx, mode);
    if (!q.PoBox.isEmpty()) return SearchByPoBox(ctx, mode);
    if (!q.Keyword.isEmpty()) {
        const QString rows = SearchByKeyword(ctx, mode);
        return rows.isEmpty() ? SearchRoadRanges(ctx, mode) : rows;
    }
    const bool townEmd = MatchesPattern(QStringLiteral(".+(면|읍)"), q.Emd);
    if (!q.RoadName.isEmpty() && (!q.MainNo.isEmpty() || (!q.Emd.isEmpty() && !townEmd && q.Emd != q.RoadName))) {
        const QString rows = SearchByBuildingNumber(ctx, mode);
        if (rangesAfterBuildings || rows.isEmpty()) return rows + SearchRoadRanges(ctx, mode);
        return rows;
    }
    if (!q.Emd.isEmpty() && !q.MainNo.isEmpty()) {
        const QString rows = townEmd ? SearchByBuildingNumber(ctx, mode) : SearchByLotNumber(ctx, mode);
        return rows.isEmpty() ? SearchRoadRanges(ctx, mode) : rows;
    }
    return SearchRoadRanges(ctx, mode);
}

}  // namespace

QString RunSearch(SearchContext &ctx) { return choose(ctx, SearchMode::MainWindow, true); }

QString RunCandidateSearch(SearchContext &ctx) { return choose(ctx, SearchMode::Workbench, false); }
