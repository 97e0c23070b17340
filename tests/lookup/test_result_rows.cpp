// Result templates (through the postcode search) and the row text format.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "logic/lookup/Searches.h"

using namespace searchfx;

namespace {

SearchQuery postcode(const char *code) {
    SearchQuery q;
    q.Postcode = QString::fromUtf8(code);
    return q;
}

}  // namespace

TEST(ResultRow, TextRoundTripKeepsNineFields) {
    const ResultRow r{"06236", "주소", "Eng", "1", "9", "짧은", "기본", "", "0"};
    EXPECT_EQ(u8(r.toText()), "06236;주소;Eng;1;9;짧은;기본;;0|");
    const QList<ResultRow> back = ResultRow::parseAll(r.toText() + r.toText());
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].toText(), r.toText());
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
        for (const ResultRow &r : ResultRow::parseAll(data.run(SearchByPostcode, postcode(c.postcode))))
            got.push_back(u8(r.toText()));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.rows) << c.postcode;
    }
}

// A POINT range names one address: set flag "1", base address ending with its number; range
// and box rows of the postcode search leave fields 4 and 5 empty.
TEST(ResultTemplates, PointRangeAndBoxRows) {
    SearchData data(smallSources());
    EXPECT_EQ(u8(data.run(SearchByPostcode, postcode("06164"))),
              "06164;서울특별시 강남구 테헤란로 524;524, Teheran-ro, Gangnam-gu, Seoul, 06164, Rep. of KOREA;;;"
              "서울특별시 강남구 역삼동 테헤란로 ;서울특별시 강남구 테헤란로 524;;1|");
    EXPECT_EQ(u8(data.run(SearchByPostcode, postcode("06164"), SearchMode::Workbench)),
              "06164;서울특별시 강남구 테헤란로 524;해당주소;;;서울특별시 강남구 역삼동 테헤란로 ;서울특별시 강남구 테헤란로 "
              "524;;1|");
    const QList<ResultRow> boxes = ResultRow::parseAll(data.run(SearchByPostcode, postcode("03155")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(u8(boxes[0].address), "서울특별시 종로구 광화문우체국사서함  301");
    EXPECT_EQ(u8(boxes[0].baseAddress), "서울특별시 종로구");
    EXPECT_EQ(u8(boxes[0].setFlag), "");
}
