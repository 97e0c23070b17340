// Dispatch: which searches RunSearch runs for an analysed query, and in which order.
#include <gtest/gtest.h>

#include "logic/lookup/RunSearch.h"
#include "SearchTestSupport.h"
#include "logic/lookup/Searches.h"

using namespace searchfx;

namespace {

QString runOn(SearchData &data, QString (*search)(SearchContext &, SearchMode), SearchQuery q) {
    return data.run(search, q);
}

}  // namespace

TEST(RunSearch, ChoosesTheSearchOfTheQuery) {
    SearchData data(smallSources(), true);
    using Search = QString (*)(SearchContext &, SearchMode);
    const struct {
        const char *text;
        Search expected;
    } cases[] = {
        {"06236 테헤란로 152", SearchByPostcode},  // a postcode wins over a road name
        {"역삼동 123", SearchByLotNumber},
        {"가평읍 123", SearchByBuildingNumber},
        {"광화문우체국사서함 150", SearchByPoBox},
    };
    for (const auto &c : cases) {
        SearchQuery q;
        const QString rows = data.find(QString::fromUtf8(c.text), &q);
        EXPECT_FALSE(rows.isEmpty()) << c.text;
        EXPECT_EQ(u8(rows), u8(runOn(data, c.expected, q))) << c.text;
    }
}

// 테헤란로 152: the building rows, then the road-range rows.
TEST(RunSearch, RoadAndNumberGivesBuildingsThenRanges) {
    SearchData data(smallSources(), true);
    SearchQuery q;
    const QString rows = data.find(QStringLiteral("테헤란로 152"), &q);
    const QString buildings = runOn(data, SearchByBuildingNumber, q);
    const QString ranges = runOn(data, SearchRoadRanges, q);
    ASSERT_FALSE(buildings.isEmpty());
    ASSERT_FALSE(ranges.isEmpty());
    EXPECT_EQ(u8(rows), u8(buildings + ranges));
    EXPECT_EQ(addresses(rows).back(), "서울특별시 강남구 테헤란로 140~160");
    // The workbench adds the ranges only when no building was found.
    SearchContext ctx{data.dm(), q, data.notifier};
    EXPECT_EQ(u8(RunCandidateSearch(ctx)), u8(data.run(SearchByBuildingNumber, q, SearchMode::Workbench)));
}

// A keyword that finds nothing falls back to the road ranges.
TEST(RunSearch, EmptyKeywordSearchFallsBackToRanges) {
    SearchData data(smallSources(), true);
    SearchQuery q;
    q.Keyword = QStringLiteral("없는건물");
    EXPECT_TRUE(runOn(data, SearchByKeyword, q).isEmpty());
    SearchContext ctx{data.dm(), q, data.notifier};
    EXPECT_EQ(u8(RunSearch(ctx)), u8(runOn(data, SearchRoadRanges, q)));
}
