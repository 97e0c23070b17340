// Engine lot-number rows and the English area names they carry.
#include <gtest/gtest.h>

#include "logic/lookup/EnglishAreaName.h"
#include "logic/lookup/SearchEngineLots.h"
#include "SearchTestSupport.h"

using namespace searchfx;

// A record is ';'-separated fields ended by '|'. When it has fewer separators, the last piece goes
// into `to` and the missing fields stay empty. "06239;서울…;;800|" has four pieces, so 800 lands in
// `to`, not `from`. "06239;A|" puts A into `to` and leaves the address empty.
TEST(EngineLots, RecordsWithFewerSeparatorsPutTheLastPieceIntoTo) {
    const struct {
        const char *answer;
        std::vector<std::string> fields;  // P|A|K|F|T of the first record
    } cases[] = {
        {"06238;서울특별시 강남구 역삼동;산;1;99|", {"06238", "서울특별시 강남구 역삼동", "산", "1", "99"}},
        {"06239;서울특별시 강남구 역삼동;;800|", {"06239", "서울특별시 강남구 역삼동", "", "", "800"}},
        {"06239;A|06240;B;;1;2|", {"06239", "", "", "", "A"}},
    };
    for (const auto &c : cases) {
        const QList<EngineLotRecord> r = ParseEngineLotRecords(QString::fromUtf8(c.answer));
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ((std::vector<std::string>{u8(r[0].postcode), u8(r[0].address), u8(r[0].mountain), u8(r[0].from),
                                            u8(r[0].to)}),
                  c.fields)
            << c.answer;
    }
    // The '|' after "A" ends the first record, so the string yields two records.
    EXPECT_EQ(ParseEngineLotRecords(QStringLiteral("06239;A|06240;B;;1;2|")).size(), 2);
}

TEST(EnglishAreaName, TwoToFiveWords) {
    Sources s = smallSources();
    // An extra row for 고양시 일산동구 with its own English names, so that a city-plus-district area has
    // something to resolve against.
    zipfx::DbRow ilsan{"10403", "경기도", "고양시 일산동구", "", "중앙로", "0", "1000", "0", "", "", "4128510100",
                       "백석동", "", "백석1동", "0", "1300", "0"};
    ilsan.provinceEng = "Gyeonggi-do", ilsan.districtEng = "Ilsandong-gu", ilsan.roadEng = "Jungang-ro";
    s.buildings.push_back(ilsan);
    SearchData data(s);
    const struct {
        const char *address;
        bool ok;
        const char *english;
    } cases[] = {
        {"서울특별시 역삼동", true, ", Yeoksam-dong, Gangnam-gu, Seoul"},
        {"서울특별시 강남구 역삼동", true, ", Yeoksam-dong, Gangnam-gu, Seoul"},
        {"경기도 가평군 가평읍 대곡리", true, ", Gapyeong-eup, Gapyeong-gun, Gyeonggi-do"},
        {"경기도 고양시 일산동구 백석동", true, ", Ilsandong-gu, Gyeonggi-do"},
        {"서울특별시 강남구 없는동", true, ""},
        {"서울특별시", false, ""},
        {"경기도 고양시 일산동구 가평읍 대곡리 백석동", false, ""},
    };
    // Two- to five-word addresses return true, even when the dong is unknown and the text stays
    // empty. One word or six words return false with nothing written.
    for (const auto &c : cases) {
        QString english;
        EXPECT_EQ(EnglishAreaName(data.dm(), QString::fromUtf8(c.address), english), c.ok) << c.address;
        EXPECT_EQ(u8(english), c.english) << c.address;
    }
}

// A mountain record: "San " and the number (or range), the English area, ", Rep. of KOREA"; the
// province of the area comes from SIDOLIST when none is given.
TEST(EngineLots, MountainRowsInBothModes) {
    Sources s = smallSources();
    // A second mountain row copied from the first building: postcode 06241, lot 5.
    zipfx::DbRow mountain = s.buildings[0];
    mountain.postCode = "06241", mountain.main = "310", mountain.buildingName = "", mountain.mountain = "1";
    mountain.lotMain = "5";
    s.buildings.push_back(mountain);
    SearchData data(s, true);
    SearchQuery q;
    SearchContext ctx{data.dm(), q, data.notifier};
    QList<ResultRow> rows;
    // District 강남구, dong 역삼동, number 5: the sample's 산1~99 range includes 5, and the new lot
    // matches exactly, so two rows come back.
    ASSERT_TRUE(SearchEngineLots(ctx, "", "강남구", "역삼동", "", "5", "", SearchMode::MainWindow, rows));
    std::vector<std::string> got;
    for (const ResultRow &r : rows) got.push_back(u8(rowsText({r})));
    // Sorted so the comparison does not depend on the order in which rows are returned.
    std::sort(got.begin(), got.end());
    const std::string place = "서울특별시 강남구 역삼동";
    EXPECT_EQ(got, (std::vector<std::string>{
                       "06238;" + place + " 산1~99;San 1~99, Yeoksam-dong, Gangnam-gu, Seoul, 06238, Rep. of KOREA;1;99;" +
                           place + ";" + place + " 1;;1|",
                       "06241;" + place + " 산5;San 5, Yeoksam-dong, Gangnam-gu, Seoul, 06241, Rep. of KOREA;5;;" +
                           place + ";" + place + " 5;;1|"}));
    QList<ResultRow> workbench;
    // Workbench mode returns the same two rows, but leaves the English column empty.
    ASSERT_TRUE(SearchEngineLots(ctx, "", "강남구", "역삼동", "", "5", "", SearchMode::Workbench, workbench));
    for (const ResultRow &r : workbench) EXPECT_TRUE(r.englishOrKind.isEmpty());
    EXPECT_EQ(workbench.size(), 2);
}
