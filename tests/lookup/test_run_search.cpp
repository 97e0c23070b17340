// Dispatch: which searches RunSearch runs for an analysed query, and in which order.
#include <gtest/gtest.h>

#include "logic/lookup/AreaTables.h"
#include "logic/lookup/LookUp.h"
#include "logic/lookup/QueryAnalysis.h"
#include "logic/lookup/RunSearch.h"
#include "SearchTestSupport.h"
#include "logic/lookup/Searches.h"

using namespace searchfx;

namespace {

QString runOn(SearchData &data, SearchData::Search search, SearchQuery q) { return rowsText(data.run(search, q)); }

}  // namespace

TEST(RunSearch, ChoosesTheSearchOfTheQuery) {
    SearchData data(smallSources(), true);
    const struct {
        const char *text;
        SearchData::Search expected;
    } cases[] = {
        {"06236 테헤란로 152", SearchByPostcode},  // a postcode wins over a road name
        {"역삼동 123", SearchByLotNumber},
        {"가평읍 123", SearchByBuildingNumber},
        {"광화문우체국사서함 150", SearchByPoBox},
    };
    for (const auto &c : cases) {
        SearchQuery q;
        const QString rows = rowsText(data.find(QString::fromUtf8(c.text), &q));
        EXPECT_FALSE(rows.isEmpty()) << c.text;
        EXPECT_EQ(u8(rows), u8(runOn(data, c.expected, q))) << c.text;
    }
}

// 테헤란로 152: the building rows, then the road-range rows.
TEST(RunSearch, RoadAndNumberGivesBuildingsThenRanges) {
    SearchData data(smallSources(), true);
    SearchQuery q;
    const QList<ResultRow> rows = data.find(QStringLiteral("테헤란로 152"), &q);
    const QList<ResultRow> buildings = data.run(SearchByBuildingNumber, q);
    const QList<ResultRow> ranges = data.run(SearchRoadRanges, q);
    ASSERT_FALSE(buildings.isEmpty());
    ASSERT_FALSE(ranges.isEmpty());
    EXPECT_EQ(u8(rowsText(rows)), u8(rowsText(buildings + ranges)));
    EXPECT_EQ(addresses(rows).back(), "서울특별시 강남구 테헤란로 140~160");
    // The workbench adds the ranges only when no building was found.
    SearchContext ctx{data.dm(), q, data.notifier};
    EXPECT_EQ(u8(rowsText(RunCandidateSearch(ctx))), u8(rowsText(data.run(SearchByBuildingNumber, q, SearchMode::Workbench))));
}

// A keyword that finds nothing falls back to the road ranges.
TEST(RunSearch, EmptyKeywordSearchFallsBackToRanges) {
    SearchData data(smallSources(), true);
    SearchQuery q;
    q.Keyword = QStringLiteral("없는건물");
    EXPECT_TRUE(runOn(data, SearchByKeyword, q).isEmpty());
    SearchContext ctx{data.dm(), q, data.notifier};
    EXPECT_EQ(u8(rowsText(RunSearch(ctx))), u8(runOn(data, SearchRoadRanges, q)));
}

// LookUp: the analysis, then the dispatch of its mode, as rows.
TEST(LookUp, AnalysesThenDispatchesByMode) {
    SearchData data(smallSources(), true);
    AreaNameTable areas;
    ASSERT_TRUE(areas.load(data.dm(), data.notifier));
    const LookUpServices services{data.dm(), areas, data.notifier};
    for (const char *text : {"06236 테헤란로 152", "역삼동 123", "가평읍 123", "광화문우체국사서함 150", "테헤란로 152"}) {
        const QString typed = QString::fromUtf8(text);
        SearchQuery analysed;
        const QList<ResultRow> main = LookUp(services, typed, SearchMode::MainWindow, &analysed);
        SearchQuery expected;
        EXPECT_EQ(u8(rowsText(main)), u8(rowsText(data.find(typed, &expected)))) << text;
        EXPECT_FALSE(main.isEmpty()) << text;
        EXPECT_EQ(u8(analysed.Keyword + analysed.MainNo + analysed.Emd), u8(expected.Keyword + expected.MainNo + expected.Emd))
            << text;

        SearchQuery q;
        AnalyseQuery(q, typed, QStringLiteral("F"), data.dm(), areas, data.notifier);
        SearchContext ctx{data.dm(), q, data.notifier};
        EXPECT_EQ(u8(rowsText(LookUp(services, typed, SearchMode::Workbench))), u8(rowsText(RunCandidateSearch(ctx))))
            << text;
    }
    // The modes differ: the workbench leaves out the ranges after found buildings.
    EXPECT_LT(LookUp(services, QStringLiteral("테헤란로 152"), SearchMode::Workbench).size(),
              LookUp(services, QStringLiteral("테헤란로 152"), SearchMode::MainWindow).size());
}
