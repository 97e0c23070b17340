// The database searches on the small fixture: number conditions, sentinel-switched parts, order.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "logic/lookup/Searches.h"

using namespace searchfx;

namespace {

SearchQuery road(const char *mainNo, const char *subNo = "", const char *lotKind = "") {
    SearchQuery q;
    q.RoadName = QStringLiteral("테헤란로");
    q.MainNo = QString::fromUtf8(mainNo);
    q.SubNo = QString::fromUtf8(subNo);
    q.LotKind = QString::fromUtf8(lotKind);
    return q;
}

const std::string kTeheran = "서울특별시 강남구 테헤란로 ";

}  // namespace

// Odd numbers never match an EVEN range nor even numbers an ODD one; ALL and POINT match both;
// 산 switches the range part off; 지하 keeps the underground ranges only.
TEST(SearchRoadRanges, NumberParityAndPrefix) {
    SearchData data(smallSources());
    struct Case {
        const char *mainNo, *lotKind;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"121", "", {kTeheran + "101~131"}},
        {"120", "", {kTeheran + "100~132"}},
        {"450", "", {kTeheran + "400~500"}},
        {"451", "", {kTeheran + "400~500"}},
        {"524", "", {kTeheran + "524"}},
        {"121", "산", {}},
        {"10", "지하", {kTeheran + "지하 1~50"}},
        // Without a number every range of the road, ordered by the start number as text.
        {"", "", {kTeheran + "지하 1~50", kTeheran + "100~132", kTeheran + "101~131", kTeheran + "140~160", kTeheran + "400~500",
                  kTeheran + "524", kTeheran + "600-2~610-5"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(addresses(data.run(SearchRoadRanges, road(c.mainNo, "", c.lotKind))), c.rows)
            << c.mainNo << " " << c.lotKind;
}

// The sub number against the range 600-2 ~ 610-5: inside at both ends, outside beyond them.
TEST(SearchRoadRanges, SubNumberAtTheRangeEnds) {
    SearchData data(smallSources());
    const struct {
        const char *mainNo, *subNo;
        bool found;
    } cases[] = {{"600", "1", false}, {"600", "2", true}, {"605", "9", true},
                 {"610", "5", true},  {"610", "6", false}, {"611", "0", false}};
    for (const auto &c : cases) {
        const QString rows = rowsText(data.run(SearchRoadRanges, road(c.mainNo, c.subNo)));
        EXPECT_EQ(rows.contains(QStringLiteral("600-2~610-5")), c.found) << c.mainNo << "-" << c.subNo;
    }
}

// Workbench mode: field 3 is the range kind, fields 4 and 5 the range's ends.
TEST(SearchRoadRanges, WorkbenchRowsCarryKindAndEnds) {
    SearchData data(smallSources());
    const QList<ResultRow> rows = data.run(SearchRoadRanges, road(""), SearchMode::Workbench);
    std::vector<std::string> got;
    for (const ResultRow &r : rows) got.push_back(u8(r.englishOrKind + "|" + r.fromNumber + "|" + r.toNumber + "|" + r.setFlag));
    EXPECT_EQ(got, (std::vector<std::string>{"전체|1|50|0", "짝수|100|132|0", "홀수|101|131|0", "전체|140|160|0", "전체|400|500|0",
                                             "해당주소|524|524|1", "전체|600-2|610-5|0"}));
}

// A keyword such as 테헤란로12 alone searches that road with its number.
TEST(SearchRoadRanges, RoadKeywordGivesRoadAndNumber) {
    SearchData data(smallSources());
    SearchQuery q;
    q.Keyword = QStringLiteral("테헤란로121");
    EXPECT_EQ(addresses(data.run(SearchRoadRanges, q)), std::vector<std::string>{kTeheran + "101~131"});
}

// 산 turns every range part of the postcode search off; the building and box parts stay.
TEST(SearchByPostcode, MountainPrefixSwitchesRangesOff) {
    SearchData data(smallSources());
    SearchQuery q;
    q.Postcode = QStringLiteral("06130");
    q.MainNo = QStringLiteral("121");
    EXPECT_EQ(addresses(data.run(SearchByPostcode, q)), std::vector<std::string>{kTeheran + "101~131"});
    q.LotKind = QStringLiteral("산");
    EXPECT_TRUE(data.run(SearchByPostcode, q).isEmpty());
    // A village different from the road switches the range part off too.
    q.LotKind.clear();
    q.Ri = QStringLiteral("대곡리");
    EXPECT_TRUE(data.run(SearchByPostcode, q).isEmpty());
}

// Boxes whose first and last number enclose the number, ordered by area and box numbers.
TEST(SearchByPoBox, EnclosingBoxesInOrder) {
    SearchData data(smallSources());
    SearchQuery q;
    q.PoBox = QStringLiteral("사서함");
    const QList<ResultRow> all = data.run(SearchByPoBox, q);
    std::vector<std::string> got;
    for (const ResultRow &r : all) got.push_back(u8(r.fromNumber + "~" + r.toNumber + "|" + r.baseAddress + "|" + r.setFlag));
    const std::string office = "서울특별시 종로구 광화문우체국사서함 ";
    EXPECT_EQ(got, (std::vector<std::string>{"1~100|" + office + "|0", "101~300|" + office + "|0",
                                             "301~301|" + office + "301|1"}));
    q.MainNo = QStringLiteral("150");
    EXPECT_EQ(addresses(data.run(SearchByPoBox, q)), std::vector<std::string>{office + "101~300"});
    q.PoBox = QStringLiteral("%");  // a wildcard in the word matches only itself
    EXPECT_TRUE(data.run(SearchByPoBox, q).isEmpty());
}

// DuplicatePlace "N": building rows only, no range rows; "Y" lets the ranges in.
TEST(SearchByBuildingNumber, RangesOnlyForADuplicatePlace) {
    SearchData data(smallSources());
    SearchQuery q = road("152");
    q.DuplicatePlace = PlaceRepeat::Once;
    EXPECT_EQ(addresses(data.run(SearchByBuildingNumber, q)),
              (std::vector<std::string>{kTeheran + "152 (역삼동, 강남파이낸스센터)", kTeheran + "152-3 (역삼동)"}));
    q.DuplicatePlace = PlaceRepeat::Several;
    EXPECT_TRUE(rowsText(data.run(SearchByBuildingNumber, q)).contains(QStringLiteral("140~160")));
    q.DuplicatePlace = PlaceRepeat::Once;
    q.MainNo = QStringLiteral("121");
    EXPECT_TRUE(data.run(SearchByBuildingNumber, q).isEmpty());
    q.DuplicatePlace = PlaceRepeat::Several;
    EXPECT_EQ(addresses(data.run(SearchByBuildingNumber, q)), std::vector<std::string>{kTeheran + "101~131"});
}
