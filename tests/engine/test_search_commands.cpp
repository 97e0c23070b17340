// Search commands through Kestrion_cmdAddSrch: the record formats, the number and parity
// filters, "전체" answers from the flat lists, building synonyms, and the caps on records.
#include <gtest/gtest.h>

#include <cstring>

#include "ApiHelpers.h"
#include "ParserHelpers.h"

using testfx::names;
using testfx::search;
using testfx::u16;

namespace {

// Building-list records of exactly 51 characters (the record's limit), for the bound on the answer.
const std::string kLongAddress = "서울특별시 종로구 가나다라마바사아자차카";
// Together with kLongAddress and a '|', this name makes 51 UTF-16 units, which is asserted below.
const std::string kLongName = "긴이름가나다라마바사아자차카타파하가나다라마바사아자차타워";

void buildLotData(testfx::DataSet &d) {
    const CStringArrayW sejongno = names({"서울특별시", "종로구", "세종로"});
    d.treeLN.treeAdd(sejongno, 3125, 12 * 10000 + 5, 0, 3, 0, 0);
    d.treeLN.treeAdd(sejongno, 3120, 12 * 10000, 0, 3, 0, 0);
    d.treeLN.treeAdd(sejongno, 123, 12 * 10000 + 3, 0, 3, 1, 0);  // 산12-3
    d.treeLN.treeAdd(sejongno, 3114, 14 * 10000, 0, 3, 0, 0);
    d.treeLN.treeAdd(sejongno, 3109, 1 * 10000, 9 * 10000, 3, 0, 0);
    // An administrative dong whose answer also shows its legal dong, 종로1가.
    d.treeLN.treeAddAdminDong(names({"서울특별시", "종로구", "종로1가동"}), 3150, 50 * 10000, 0, u"종로1가", 0);
    d.treeLN.treeAddGR(sejongno, 9001, 3170, 211 * 10000, 0, 0, 1, u16("정부서울청사"), 0);
    d.mapPN.add(9001, u16("서울특별시 종로구 세종로").c_str());
    d.treeLN.treeAddGRSynonym(d.mapPN, 9001, 1, u16("정부청사"));
    d.treeLN.treeAddGRSynonym(d.mapPN, 9001, 1, u16("서울청사"));
    // 3,000 lots and the 3,000 roads below exceed the record caps checked in
    // RecordCapsOfRoadAndLotAnswers.
    for (int n = 1; n <= 3000; ++n) d.treeLN.treeAdd(names({"경기도", "수원시", "매탄동"}), 16500, n * 10000, 0, 3, 0, 0);
    d.listLN.add(u16("서울특별시 종로구 세종로").c_str(), 3109, 10000, 90000, 3, 1);
}

void buildRoadData(testfx::DataSet &d) {
    const CStringArrayW sejong = names({"서울특별시", "종로구", "세종대로"});
    d.treeRD.treeAdd(sejong, 3171, 209 * 10000, 0, 6, 0, 0);
    // The parity values show in the answers: 2 as 짝수, 1 as 홀수, 0 as 전체 and 6 as 해당주소.
    d.treeRD.treeAdd(sejong, 3140, 2 * 10000, 40 * 10000, 2, 0, 0);
    d.treeRD.treeAdd(sejong, 3139, 1 * 10000, 39 * 10000, 1, 0, 0);
    d.treeRD.treeAdd(sejong, 3105, 5 * 10000, 0, 0, 0, 1);
    d.treeRD.treeAddGR(sejong, 8001, 3170, 211 * 10000, 0, 0, 1, u16("정부서울청사"), 0);
    // The dong range 101 * 10000 + 115 appears in the building answer as 101,115.
    d.treeRD.treeAddGR(sejong, 8002, 3188, 213 * 10000 + 4, 0, 101 * 10000 + 115, 2, u16("세종아파트"), 0);
    for (int n = 1; n <= 3000; ++n) d.treeRD.treeAdd(names({"경기도", "수원시", "매탄로"}), 16500, n * 10000, 0, 6, 0, 0);
    d.listRD.add(u16("서울특별시 종로구 세종대로").c_str(), 3171, 2090000, 0, 6, 1);
    d.listRD.add(u16("서울특별시 종로구 세종대로").c_str(), 3140, 20000, 400000, 2, 1);
}

void buildBoxAndBuildingLists(testfx::DataSet &d) {
    d.treePO.treeAddPO(names({"서울특별시", "종로구"}), 0, 3154, 1 * 10000, 100 * 10000, u16("광화문우체국사서함"));
    d.listPO.add(u16("서울특별시 종로구 광화문우체국사서함").c_str(), 3154, 10000, 1000000, 3, 2);
    d.listPO.add(u16("서울특별시 중구 중앙우체국사서함").c_str(), 4500, 5000000, 0, 3, 2);
    d.listGR.add(u16("서울특별시 종로구|정부서울청사").c_str(), 0, 3170, 2110000, 0, 0, 0, 0x20);
    // The name fields after the region are joined in the answer ("청사로별관"), and 1010102 is split
    // into the dong range 101,102.
    d.listGR.add(u16("서울특별시 종로구|청사로|별관").c_str(), 0, 3172, 0, 0, 1010102, 0, 0x20);
    d.listGR.add(u16("서울특별시 종로구|청사아님").c_str(), 0, 0, 0, 0, 0, 0, 0x20);
    // 3,000 identical long records overflow the search buffer in
    // AnAnswerBeyondTheBufferEndsAfterTheLastWholeRecord.
    for (int i = 0; i < 3000; ++i) d.listGR.add(u16(kLongAddress + "|" + kLongName).c_str(), 0, 10000 + i, 0, 0, 0, 0, 0x20);
}

void buildSearchData(testfx::DataSet &d) {
    buildLotData(d);
    buildRoadData(d);
    buildBoxAndBuildingLists(d);
}

class SearchCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = new testfx::EngineSession(buildSearchData);
        ASSERT_TRUE(session->start());
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    static testfx::EngineSession *session;
};
testfx::EngineSession *SearchCommands::session = nullptr;

// Each record ends with exactly one '|', so the count of bars is the count of records.
size_t countRecords(const std::string &text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '|')); }

}  // namespace

// Only types 1 to 4 are served; any other type returns 0 and leaves the text empty.
TEST_F(SearchCommands, RefusedTypesAnswerZeroAndTheEmptyText) {
    for (int type : {0, 5, 9, -1}) {
        const testfx::Searched s = search(type, "세종", "서울특별시", "전체", "전체");
        EXPECT_EQ(s.rc, 0) << type;
        EXPECT_EQ(s.text, "") << type;
    }
}

TEST_F(SearchCommands, RoadNamesWithTheParityRuleAndNumberFilter) {
    const std::string road = "서울특별시 종로구 세종대로";
    struct Case {
        const char *district, *subArea;
        int mainNo, subNo;
        std::string expected;
    };
    // A road record is postcode, address, the 지하 marker, first number, last number and parity
    // label, separated by commas. 12 is even, so only the range 2 to 40 remains. 5 is odd, so the
    // odd range and the underground 5 remain. 209-1 matches nothing, and "전체" as the district or
    // sub-area leaves that part open.
    const Case cases[] = {
        {"종로구", "세종대로", 0, 0,
         "03171," + road + ",,209,,해당주소|03140," + road + ",,2,40,짝수|03139," + road + ",,1,39,홀수|03105," +
             road + ",지하,5,,전체|"},
        {"종로구", "세종대로", 12, 0, "03140," + road + ",,2,40,짝수|"},  // the odd range is dropped
        {"종로구", "세종대로", 13, 0, "03139," + road + ",,1,39,홀수|"},  // the even range is dropped
        {"종로구", "세종대로", 5, 0, "03139," + road + ",,1,39,홀수|03105," + road + ",지하,5,,전체|"},
        {"종로구", "세종대로", 209, 0, "03171," + road + ",,209,,해당주소|"},
        {"종로구", "세종대로", 209, 1, ""},
        {"전체", "세종대로", 209, 0, "03171," + road + ",,209,,해당주소|"},
        {"종로구", "전체", 209, 0, "03171," + road + ",,209,,해당주소|"},
        {"중구", "전체", 0, 0, ""},
    };
    for (const Case &c : cases) {
        const testfx::Searched s = search(4, "세종", "서울특별시", c.district, c.subArea, c.mainNo, c.subNo);
        EXPECT_EQ(s.rc, 1);
        EXPECT_EQ(s.text, c.expected) << c.district << " " << c.subArea << " " << c.mainNo;
    }
    // With "전체" as the region and empty district and sub-area, the number filter still applies.
    const testfx::Searched whole = search(4, "세종대로", "전체", "", "", 12);
    EXPECT_EQ(whole.text, "03140," + road + ",,2,40,짝수|");
}

TEST_F(SearchCommands, LotNumbersWithAndWithoutSubNumber) {
    const std::string place = "서울특별시 종로구 세종로";
    struct Case {
        int mainNo, subNo;
        std::string expected;
    };
    // A lot record separates its fields with semicolons: postcode, address, 산 marker, number, end
    // of range. Main 12 without a sub-number lists every lot on 12; 5 is found in the range 1 to
    // 9.
    const Case cases[] = {
        {12, 0, "03125;" + place + ";;12-5;|03120;" + place + ";;12;|00123;" + place + ";산;12-3;|"},
        {12, 5, "03125;" + place + ";;12-5;|"},
        {12, 3, "00123;" + place + ";산;12-3;|"},
        {5, 0, "03109;" + place + ";;1;9|"},
        {15, 0, ""},
    };
    for (const Case &c : cases) {
        const testfx::Searched s = search(2, "세종로", "서울특별시", "종로구", "세종로", c.mainNo, c.subNo);
        EXPECT_EQ(s.rc, 1);
        EXPECT_EQ(s.text, c.expected) << c.mainNo << "-" << c.subNo;
    }
    // Administrative dongs show their legal dong first.
    EXPECT_EQ(search(2, "종로1가", "서울특별시", "종로구", "전체").text, "03150;서울특별시 종로구 종로1가 (종로1가동);;50;|");
    EXPECT_EQ(search(2, "세종", "전체", "", "", 5).text, "03109;" + place + ";;1;9|");
}

TEST_F(SearchCommands, PostOfficeBoxesByRegion) {
    const std::string seoulBox = "03154,서울특별시 종로구 광화문우체국사서함,1,100,|";
    const std::string jungBox = "04500,서울특별시 중구 중앙우체국사서함,500,,|";
    // A box record is postcode, address, first box and last box. Box 500 lies outside 1 to 100, so
    // only the 중구 box remains, and 150 matches no box in 종로구.
    EXPECT_EQ(search(3, "우체국", "서울특별시", "종로구", "").text, seoulBox);
    EXPECT_EQ(search(3, "우체국", "서울특별시", "전체", "").text, seoulBox + jungBox);
    EXPECT_EQ(search(3, "우체국", "전체", "", "", 500).text, jungBox);
    EXPECT_EQ(search(3, "우체국", "서울특별시", "종로구", "", 150).text, "");
}

TEST_F(SearchCommands, BuildingsFromTheTreeTheListAndSynonyms) {
    // The tree answer carries the building number after the address part.
    EXPECT_EQ(search(1, "청사", "서울특별시", "종로구", "").text, "03170,서울특별시 종로구 세종대로 211,정부서울청사,,|");
    // A dong range is written as its two ends after the building name.
    EXPECT_EQ(search(1, "아파트", "서울특별시", "전체", "").text,
              "03188,서울특별시 종로구 세종대로 213-4,세종아파트,101,115|");
    // A synonym adds the building by its group; one already found by name is not repeated.
    EXPECT_EQ(search(1, "정부청사", "서울특별시", "종로구", "").text,
              "03170,서울특별시 종로구 세종대로 211,정부서울청사,,|");
    EXPECT_EQ(search(1, "서울청사", "서울특별시", "", "").text, "03170,서울특별시 종로구 세종대로 211,정부서울청사,,|");
    // The synonym is found, but its region does not match the one asked for, so nothing is
    // returned.
    EXPECT_EQ(search(1, "정부청사", "부산광역시", "", "").text, "");
    // The whole country comes from the list: no number, the name is the last fields joined.
    EXPECT_EQ(search(1, "청사", "전체", "", "").text, "03170,서울특별시 종로구,정부서울청사,,|");
    EXPECT_EQ(search(1, "별관", "전체", "", "").text, "03172,서울특별시 종로구,청사로별관,101,102|");
}

TEST_F(SearchCommands, RecordCapsOfRoadAndLotAnswers) {
    EXPECT_EQ(countRecords(search(4, "매탄로", "경기도", "수원시", "매탄로").text), 2000u);
    EXPECT_EQ(countRecords(search(2, "매탄동", "경기도", "수원시", "매탄동").text), 2002u);
    // The road cap applies before filtering: number 2500 is beyond the first 2,000.
    EXPECT_EQ(search(4, "매탄로", "경기도", "수원시", "매탄로", 2500).text, "");
    EXPECT_EQ(countRecords(search(2, "매탄동", "경기도", "수원시", "매탄동", 2500).text), 1u);
}

TEST_F(SearchCommands, AnAnswerBeyondTheBufferEndsAfterTheLastWholeRecord) {
    ASSERT_EQ(u16(kLongAddress + "|" + kLongName).size(), 51u);
    // The bytes after the buffer are filled with 'Z', so any write past
    // KESTRION_SEARCH_BUFFER_SIZE would show.
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE + 64, 'Z');
    const std::string word = testfx::cp949("타워"), all = testfx::cp949("전체");
    ASSERT_EQ(Kestrion_cmdAddSrch(1, word.c_str(), all.c_str(), "", "", 0, 0, 0, out.data()), 1);
    const std::string record0 = testfx::cp949("10000," + kLongAddress + "," + kLongName + ",,|");
    // Each record has the same length, so the buffer holds exactly (size - 1) / length records,
    // with one byte left for the NUL.
    const size_t fitting = (KESTRION_SEARCH_BUFFER_SIZE - 1) / record0.size();
    ASSERT_LT(fitting, 3000u);
    const size_t length = std::strlen(out.data());
    EXPECT_EQ(length, fitting * record0.size());
    EXPECT_EQ(out[length - 1], '|');
    EXPECT_EQ(out[KESTRION_SEARCH_BUFFER_SIZE], 'Z');  // nothing written past the buffer
    EXPECT_EQ(std::string(out.data(), record0.size()), record0);
    const std::string lastPostcode = std::to_string(10000 + fitting - 1) + ",";
    // The last record kept has postcode 10000 + fitting - 1, so the records come out in the order
    // they were added, with none skipped.
    EXPECT_EQ(std::string(out.data() + length - record0.size(), lastPostcode.size()), lastPostcode);
}
