// The keyword search's five parts, each shown by the keyword that reaches it.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "logic/lookup/Searches.h"

using namespace searchfx;

namespace {

SearchQuery keyword(const char *word) {
    SearchQuery q;
    q.Keyword = QString::fromUtf8(word);
    return q;
}

bool hasRow(const QList<ResultRow> &rows, const std::string &address) {
    const std::vector<std::string> all = addresses(rows);
    return std::find(all.begin(), all.end(), address) != all.end();
}

}  // namespace

TEST(SearchByKeyword, PartsReachedByTheKeyword) {
    SearchData data(smallSources(), true);
    const std::string finance = "서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)";
    struct Case {
        const char *keyword;
        std::string address;
        bool found;
    } cases[] = {
        {"강남파이낸스", finance, true},                          // A: building name prefix
        {"강", finance, true},                                    // A: one syllable is two bytes
        {"테헤란로152", "서울특별시 강남구 테헤란로 152-3 (역삼동)", true},  // C: road + building number
        {"역삼동123", "서울특별시 강남구 역삼동123", true},        // D: place + lot number, lot form
        {"역삼동124", "서울특별시 강남구 역삼동123", false},
        {"가평읍123", "경기도 가평군 가평읍 석봉로 123 (대곡리)", true},  // C: town + building number
    };
    for (const Case &c : cases) EXPECT_EQ(hasRow(data.run(SearchByKeyword, keyword(c.keyword)), c.address), c.found) << c.keyword;
}

// One Latin letter is one byte: the building-name part is switched off.
TEST(SearchByKeyword, OneByteKeywordSwitchesBuildingNamesOff) {
    Sources s = smallSources();
    s.buildings[0].buildingName = "A타워";
    SearchData data(s, true);
    EXPECT_FALSE(rowsText(data.run(SearchByKeyword, keyword("A"))).contains(QStringLiteral("A타워")));
    EXPECT_TRUE(rowsText(data.run(SearchByKeyword, keyword("A타"))).contains(QStringLiteral("A타워")));
}

// The keyword search resolves its place but leaves SearchQuery.Emd as it was.
TEST(SearchByKeyword, LeavesEmdUnchanged) {
    SearchData data(smallSources(), true);
    SearchQuery q = keyword("역삼1동737");
    SearchContext ctx{data.dm(), q, data.notifier};
    const QString rows = rowsText(SearchByKeyword(ctx, SearchMode::MainWindow));
    EXPECT_TRUE(rows.contains(QStringLiteral("역삼동737 (강남파이낸스센터)")));
    EXPECT_TRUE(q.Emd.isEmpty());
}
