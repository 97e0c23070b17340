// The addresses people type: realistic queries and the first row each finds, on the bundled
// sample and on data built from small sources; numbers alone, English lines.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "logic/lookup/RunSearch.h"
#include "SearchTestSupport.h"

using namespace searchfx;

namespace {

struct Typed {
    const char *query;
    const char *postcode;
    const char *address;  // the first row's address starts with it
};

void expectFirstRows(SearchData &data, const std::vector<Typed> &cases) {
    for (const Typed &c : cases) {
        const QList<ResultRow> rows = data.find(QString::fromUtf8(c.query));
        ASSERT_FALSE(rows.isEmpty()) << c.query;
        EXPECT_EQ(u8(rows.first().postcode), c.postcode) << c.query;
        EXPECT_TRUE(rows.first().address.startsWith(QString::fromUtf8(c.address)))
            << c.query << " → " << u8(rows.first().address);
    }
}

class LookUpSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = new SearchData(QStringLiteral(DORVANTA_SAMPLE_DIR), true); }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    static inline SearchData *data_ = nullptr;
};

}  // namespace

// Each mended way of writing an address, and the guard set of forms that worked before.
TEST_F(LookUpSample, FirstRowOfWhatPeopleType) {
    const std::string finance = "서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)";
    expectFirstRows(*data_, {
        // the official form's reference bracket, also with a detail after it
        {"서울특별시 강남구 테헤란로 152 (역삼동)", "06236", finance.c_str()},
        {"서울특별시 강남구 테헤란로 152 (역삼동), 10층", "06236", finance.c_str()},
        {"테헤란로 152 (역삼동, 강남파이낸스센터)", "06236", finance.c_str()},
        // 광주시 and 제주시 read as cities, 제주도 as the province
        {"경기도 광주시 행정타운로 50", "12736", "경기도 광주시 행정타운로 50 (송정동, 광주시청)"},
        {"경기 광주시 행정타운로 50", "12736", "경기도 광주시 행정타운로 50 (송정동, 광주시청)"},
        {"광주시 송정동 130", "12736", "경기도 광주시 행정타운로 50 (송정동, 광주시청)"},
        {"광주 광산구 송정로 8", "62232", "광주광역시 광산구 송정로 8"},
        {"광주시 광산구 송정로 8", "62232", "광주광역시 광산구 송정로 8"},
        {"제주도 제주시 광양로 10", "63122", "제주특별자치도 제주시 광양로 10 (이도이동, 제주시청)"},
        {"제주시 광양로 10", "63122", "제주특별자치도 제주시 광양로 10 (이도이동, 제주시청)"},
        // building names starting with digits, written in words, Latin letters in any case
        {"63빌딩", "07345", "서울특별시 영등포구 63로 50 (여의도동, 63빌딩)"},
        {"강남 파이낸스 센터", "06236", finance.c_str()},
        {"apec로 55", "48060", "부산광역시 해운대구 APEC로 55"},
        // old six-digit postcodes: with a 0 after the hyphen, and any form without a place
        {"122-072", "03153", "서울특별시 종로구 삼봉로 10 (수송동, 종로구청)"},
        {"645-153", "63592", "제주특별자치도 서귀포시 중앙로 10 (서귀동, 서귀포시청)"},
        // the sample's own slips and the search box's example
        {"정보화길 1", "27872", "충청북도 진천군 덕산읍 정보화길 1 (두촌리)"},
        {"곤지암로 76", "12777", "경기도 광주시 곤지암읍 곤지암로 76 (곤지암리)"},
        // a dong before the road, an area glued to the road, Latin road names without the
        // province, the middle dot typed otherwise, a complex's name with its blank, commas
        {"서울 강남구 역삼동 테헤란로 152", "06236", finance.c_str()},
        {"서울특별시 강남구테헤란로 152", "06236", finance.c_str()},
        {"해운대구 APEC로 55", "48060", "부산광역시 해운대구 APEC로 55"},
        {"해운대구 apec로 55", "48060", "부산광역시 해운대구 APEC로 55"},
        {"3-15대로 40", "51717", "경상남도 창원시 마산합포구 3·15대로 40"},
        {"3ㆍ15대로 40", "51717", "경상남도 창원시 마산합포구 3·15대로 40"},
        {"세종 도램마을 1단지", "30099", "세종특별자치시 도움1로 42 (도담동, 도램마을1단지)"},
        {"서울 ,강남구,,  테헤란로 ,  152", "06236", finance.c_str()},
        {"가평읍 석봉로 181", "12425", "경기도 가평군 가평읍 석봉로 101~199"},
        // guard set
        {"서울 강남구 테헤란로 152", "06236", finance.c_str()},
        {"테헤란로152", "06236", finance.c_str()},
        {"세종대로 209", "03171", "서울특별시 종로구 세종대로 209 (세종로, 정부서울청사)"},
        {"종로구 세종로 77-6번지", "03171", "서울특별시 종로구 세종로 77-6"},
        {"조치원읍 세종로 90", "30015", "세종특별자치시 조치원읍 세종로 90 (원리)"},
        {"광화문우체국사서함 1", "03154", "서울특별시 종로구 광화문우체국사서함 1~100"},
        {"06236", "06236", "서울특별시 강남구 테헤란로"},
        {"경기 과천시 관문로 69", "13803", "경기도 과천시 관문로 69 (중앙동, 과천시청)"},
        {"강원도 속초시 중앙로 183", "24836", "강원특별자치도 속초시 중앙로 183 (중앙동, 속초시청)"},
    });
}

// A city read as a city keeps the rows of another province out; a number alone asks for a place.
TEST_F(LookUpSample, NothingUnrelatedIsShown) {
    for (const char *query : {"제주시 중앙로 10", "제주시 광양로 10"})
        for (const std::string &a : addresses(data_->find(QString::fromUtf8(query))))
            EXPECT_EQ(a.find("서귀포시"), std::string::npos) << query << " → " << a;
    for (const char *query : {"152", "152-3", "산 12"}) {
        data_->notifier.messages.clear();
        EXPECT_TRUE(data_->find(QString::fromUtf8(query)).isEmpty()) << query;
        ASSERT_EQ(data_->notifier.messages.size(), 1) << query;
        EXPECT_EQ(u8(data_->notifier.messages.first().text), u8(kNumberAloneText));
    }
}

// Every English line names its places and shows no empty field; boxes read as the postal
// service writes them; administrative-dong rows of the engine and 세종 rows included.
TEST_F(LookUpSample, EnglishLinesNameTheirPlaces) {
    static const QRegularExpression line(QStringLiteral(
        "^(P\\.O\\. Box |San |B )?[0-9][0-9~-]*(, [A-Za-z0-9·' .-]+)+, [0-9]{5}, Rep\\. of KOREA$"));
    const struct {
        const char *query;
        const char *start;
    } cases[] = {
        {"광화문우체국사서함 1", "P.O. Box 1~100, Jongno-gu, Seoul, 03154"},
        {"역삼2동 1", ""},
        {"서울 강남구 역삼동", ""},
        {"세종 조치원읍 원리", "508, Jochiwon-eup, Sejong-si, 30015"},
        {"평창동 산", ""},
        {"곤지암로 76", "76, Gonjiam-ro, Gonjiam-eup, Gwangju-si, Gyeonggi-do, 12777"},
        {"속초시 중앙로 183", "183, Jungang-ro, Sokcho-si, Gangwon State, 24836"},
    };
    for (const auto &c : cases) {
        const QList<ResultRow> rows = data_->find(QString::fromUtf8(c.query));
        ASSERT_FALSE(rows.isEmpty()) << c.query;
        EXPECT_TRUE(rows.first().englishOrKind.startsWith(QString::fromUtf8(c.start)))
            << c.query << " → " << u8(rows.first().englishOrKind);
        for (const ResultRow &r : rows)
            EXPECT_TRUE(line.match(r.englishOrKind).hasMatch()) << c.query << " → " << u8(r.englishOrKind);
    }
}

// Building names are compared with Latin letters in any case; the old postcode is kept from the
// postal file and found by both of its written forms.
TEST(LookUpBuilt, LatinCaseAndOldPostcodes) {
    Sources s = smallSources();
    s.buildings[0].buildingName = "KT 타워";
    s.buildings[0].oldPostCode = "135-080";
    SearchData data(s, true);
    const std::string tower = "서울특별시 강남구 테헤란로 152 (역삼동, KT 타워)";
    for (const char *query : {"kt타워", "Kt 타워", "KT타워", "135-080"}) {
        const std::vector<std::string> found = addresses(data.find(QString::fromUtf8(query)));
        ASSERT_FALSE(found.empty()) << query;
        EXPECT_EQ(found.front(), tower) << query;
    }
    // A lot number of that shape stays a lot number where a place is named.
    SearchQuery q;
    data.find(QStringLiteral("역삼동 135-180"), &q);
    EXPECT_EQ(u8(q.MainNo + u'-' + q.SubNo), "135-180");
    EXPECT_TRUE(q.OldPostcode.isEmpty());
}
