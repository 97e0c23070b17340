// Result rows read from a query, and the result templates (through the postcode search).
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "logic/lookup/LotAddress.h"
#include "logic/lookup/SearchQuery.h"
#include "logic/lookup/Searches.h"
#include "logic/lookup/SqlText.h"

using namespace searchfx;

namespace {

SearchQuery postcode(const char *code) {
    SearchQuery q;
    q.Postcode = QString::fromUtf8(code);
    return q;
}

}  // namespace

// Each column lands in its field whatever its place in the query; field 3 follows the mode; a
// missing column and a NULL read as empty; rows are appended; a database error keeps the rows
// read before it.
TEST(ResultRow, QueryColumnsFillTheNineFields) {
    SearchData data(smallSources());
    SqlText sql;
    sql.add("SELECT '기본' AS siSgg, :p1 AS areaCd, '주소' AS addr, 'Eng' AS addrEng, '짝수' AS rangeKind,"
            " '1' AS maSn, '9' AS sbSn, '짧은' AS lAddr, NULL AS setFlag",
            "p1", QStringLiteral("06236"));
    const ResultRow before{"00000", "앞", "", "", "", "", "", "", ""};
    const struct {
        SearchMode mode;
        const char *text;
    } cases[] = {{SearchMode::MainWindow, "00000;앞;;;;;;;|06236;주소;Eng;1;9;짧은;기본;;|"},
                 {SearchMode::Workbench, "00000;앞;;;;;;;|06236;주소;짝수;1;9;짧은;기본;;|"}};
    for (const auto &c : cases) {
        QList<ResultRow> rows{before};
        EXPECT_TRUE(appendQueryRows(data.dm(), sql, c.mode, rows));
        EXPECT_EQ(u8(rowsText(rows)), c.text);
    }
    QList<ResultRow> rows{before};
    EXPECT_FALSE(appendQueryRows(data.dm(), SqlText().add("SELECT areaCd FROM NO_SUCH_TABLE"), SearchMode::MainWindow, rows));
    EXPECT_EQ(u8(rowsText(rows)), "00000;앞;;;;;;;|");
}

// A 동 row shows the dong, an 읍 row the village; no sub number shows "152", not "152-0".
TEST(ResultTemplates, BuildingRowsOfDongAndEup) {
    SearchData data(smallSources());
    struct Case {
        const char *postcode;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"06236",
         {"06236;서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터);152, Teheran-ro, Gangnam-gu, Seoul, 06236, "
          "Rep. of KOREA;;;서울특별시 강남구  테헤란로 152 (역삼동, 강남파이낸스센터);서울특별시 강남구 테헤란로 152 "
          "(역삼동, 강남파이낸스센터);;1|",
          "06236;서울특별시 강남구 테헤란로 152-3 (역삼동);152-3, Teheran-ro, Gangnam-gu, Seoul, 06236, Rep. of "
          "KOREA;;;서울특별시 강남구  테헤란로 152-3 (역삼동);서울특별시 강남구 테헤란로 152-3 (역삼동);;1|"}},
        {"12422",
         {"12422;경기도 가평군 가평읍 석봉로 10 (대곡리, 가평군청);10, Seokbong-ro, Gapyeong-eup, Gapyeong-gun, "
          "Gyeonggi-do, 12422, Rep. of KOREA;;;경기도 가평군  가평읍 석봉로 10 (대곡리, 가평군청);경기도 가평군 가평읍 "
          "석봉로 10 (대곡리, 가평군청);;1|"}},
        {"06237",
         {"06237;서울특별시 강남구 테헤란로 지하 200 (역삼동);B 200, Teheran-ro, Gangnam-gu, Seoul, 06237, Rep. of "
          "KOREA;;;서울특별시 강남구  테헤란로 200 (역삼동);서울특별시 강남구 테헤란로 200 (역삼동);;1|"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> got;
        for (const ResultRow &r : data.run(SearchByPostcode, postcode(c.postcode))) got.push_back(u8(rowsText({r})));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.rows) << c.postcode;
    }
}

// A POINT range names one address: set flag "1", base address ending with its number; range
// and box rows of the postcode search leave fields 4 and 5 empty.
TEST(ResultTemplates, PointRangeAndBoxRows) {
    SearchData data(smallSources());
    EXPECT_EQ(u8(rowsText(data.run(SearchByPostcode, postcode("06164")))),
              "06164;서울특별시 강남구 테헤란로 524;524, Teheran-ro, Gangnam-gu, Seoul, 06164, Rep. of KOREA;;;"
              "서울특별시 강남구 역삼동 테헤란로 ;서울특별시 강남구 테헤란로 524;;1|");
    EXPECT_EQ(u8(rowsText(data.run(SearchByPostcode, postcode("06164"), SearchMode::Workbench))),
              "06164;서울특별시 강남구 테헤란로 524;해당주소;;;서울특별시 강남구 역삼동 테헤란로 ;서울특별시 강남구 테헤란로 "
              "524;;1|");
    const QList<ResultRow> boxes = data.run(SearchByPostcode, postcode("03155"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(u8(boxes[0].address), "서울특별시 종로구 광화문우체국사서함  301");
    EXPECT_EQ(u8(boxes[0].baseAddress), "서울특별시 종로구");
    EXPECT_EQ(u8(boxes[0].setFlag), "");
}

// The lot address copied beside a row: the row's area words, then the lot the query names.
TEST(LotAddress, TheRowsAreaAndTheQuerysLot) {
    struct Case {
        const char *address, *emd, *ri, *kind, *mainNo, *subNo, *road, *lot;
    };
    const Case cases[] = {
        {"서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)", "역삼동", "", "", "737", "", "", "서울특별시 강남구 역삼동 737"},
        {"서울특별시 강남구 테헤란로 152", "역삼동", "", "", "737", "4", "", "서울특별시 강남구 역삼동 737-4"},
        {"경기도 양평군 양평읍 양평로 1", "양평읍", "양근리", "산", "12", "", "", "경기도 양평군 양평읍 양근리 산12"},
        {"서울특별시 강남구 역삼동 737~740", "역삼동", "", "", "737", "", "", "서울특별시 강남구 역삼동 737"},
        {"세종특별자치시 한누리대로 2130", "보람동", "", "", "1", "", "", "세종특별자치시 보람동 1"},
        {"서울특별시 강남구 테헤란로 152", "", "", "", "152", "", "테헤란로", ""},  // a road search
        {"서울특별시 강남구 테헤란로 152", "역삼동", "", "", "", "", "", ""},        // no number
        {"테헤란로 152", "역삼동", "", "", "737", "", "", ""},                        // no area in the row
    };
    for (const Case &c : cases) {
        SearchQuery q;
        q.Emd = QString::fromUtf8(c.emd);
        q.Ri = QString::fromUtf8(c.ri);
        q.LotKind = QString::fromUtf8(c.kind);
        q.MainNo = QString::fromUtf8(c.mainNo);
        q.SubNo = QString::fromUtf8(c.subNo);
        q.RoadName = QString::fromUtf8(c.road);
        EXPECT_EQ(u8(lotAddress(QString::fromUtf8(c.address), q)), c.lot) << c.address;
    }
}
