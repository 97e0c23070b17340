// Resolution through Kestrion_ParseAddress over a small data set: lot numbers and their
// ranges, mountain lots, road names and underground numbers, dong retries, buildings and
// their synonyms, post-office boxes, and admin.txt from the working folder.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ApiHelpers.h"
#include "ParserHelpers.h"

using testfx::names;
using testfx::u16;

namespace {

// Numbers are stored as main * 10000 + sub, so 12 * 10000 + 3 is lot 12-3. The value after the
// number range selects which numbers a range holds; 1 gives the odd-only range checked below. The
// argument after that marks a mountain (산) lot.
void buildLotTree(testfx::DataSet &d) {
    CHaAddrTree &t = d.treeLN;
    const CStringArrayW yeoksam = names({"서울특별시", "강남구", "역삼동"});
    t.treeAdd(yeoksam, 6101, 1 * 10000, 99 * 10000, 1, 0, 0);  // odd numbers 1 to 99
    t.treeAdd(yeoksam, 6123, 12 * 10000 + 3, 0, 3, 0, 0);
    t.treeAdd(yeoksam, 6012, 12 * 10000, 0, 3, 1, 0);  // 산12
    t.treeAdd(yeoksam, 6200, 200 * 10000, 0, 3, 0, 0);
    // Building groups carry a group key, their own postcode, a number, an optional dong range
    // (first * 10000 + last) and a name; 래미안 takes two groups with separate dong ranges and
    // postcodes.
    t.treeAddGR(yeoksam, 7001, 6236, 737 * 10000, 0, 0, 1, u16("스타타워"), 0);
    t.treeAddGR(yeoksam, 7002, 6115, 100 * 10000, 0, 101 * 10000 + 115, 1, u16("개나리아파트"), 0);
    t.treeAddGR(yeoksam, 7003, 6120, 300 * 10000, 0, 101 * 10000 + 115, 1, u16("래미안"), 0);
    t.treeAddGR(yeoksam, 7003, 6121, 300 * 10000, 0, 116 * 10000 + 130, 2, u16("래미안"), 0);
    t.treeAdd(yeoksam, 6500, 500 * 10000, 0, 3, 0, 0);  // behind the building groups: never scanned
    // Synonyms are added through mapPN, so each group key is given its place name in the map
    // first.
    d.mapPN.add(7001, u16("서울특별시 강남구 역삼동").c_str());
    d.mapPN.add(7002, u16("서울특별시 강남구 역삼동").c_str());
    d.mapPN.add(7003, u16("서울특별시 강남구 역삼동").c_str());
    t.treeAddGRSynonym(d.mapPN, 7001, 1, u16("스타빌딩"));
    t.treeAddGRSynonym(d.mapPN, 7002, 1, u16("개나리"));
    t.treeAddGRSynonym(d.mapPN, 7003, 1, u16("역삼래미안(101~115동)"));
    t.treeAddGRSynonym(d.mapPN, 7003, 2, u16("역삼래미안(116~130동)"));

    // 역삼1동 has only lot 700, so the other numbers of 역삼1동 must be found by retrying under 역삼동.
    t.treeAdd(names({"서울특별시", "강남구", "역삼1동"}), 6700, 700 * 10000, 0, 3, 0, 0);
    t.treeAdd(names({"서울특별시", "강남구", "삼성동"}), 6412, 12 * 10000, 0, 3, 0, 0);
    // A main number before a range that holds the same number, and an exact number after it.
    const CStringArrayW daechi = names({"서울특별시", "강남구", "대치동"});
    t.treeAdd(daechi, 6280, 12 * 10000, 0, 3, 0, 0);
    t.treeAdd(daechi, 6281, 10 * 10000, 20 * 10000, 3, 0, 0);
    t.treeAdd(daechi, 6282, 15 * 10000 + 3, 0, 3, 0, 0);
    t.treeAdd(names({"서울특별시", "서초구", "서초동"}), 6590, 1 * 10000, 99 * 10000, 3, 0, 0);
    t.treeAdd(names({"서울특별시", "서초구", "양재동", "미구분", "말죽거리"}), 6777, 5 * 10000, 0, 3, 0, 0);
    t.treeAdd(names({"서울특별시", "종로구", "세종로"}), 3172, 1 * 10000, 0, 3, 0, 0);
    t.treeAdd(names({"경기도", "양평군", "양서면", "신원리"}), 12501, 1 * 10000, 0, 3, 0, 0);
    t.treeAdd(names({"전북특별자치도", "전주시", "중앙동"}), 54001, 1 * 10000, 0, 3, 0, 0);
    t.treeAdd(names({"제주특별자치도", "제주시", "이도동"}), 63001, 1 * 10000, 0, 3, 0, 0);
    t.treeAdd(names({"강원특별자치도", "춘천시", "효자동"}), 24001, 1 * 10000, 0, 3, 0, 0);
}

void buildRoadAndBoxTrees(testfx::DataSet &d) {
    const CStringArrayW sejong = names({"서울특별시", "종로구", "세종대로"});
    d.treeRD.treeAdd(sejong, 3171, 209 * 10000, 0, 6, 0, 0);
    d.treeRD.treeAdd(sejong, 3005, 5 * 10000, 0, 6, 0, 0);
    // The last argument marks the underground number 지하 5, so the plain 5 (3005) and the
    // underground 5 (3105) give different postcodes.
    d.treeRD.treeAdd(sejong, 3105, 5 * 10000, 0, 6, 0, 1);  // 지하 5
    d.treeRD.treeAdd(sejong, 3107, 7 * 10000 + 2, 0, 6, 0, 0);
    d.treeRD.treeAddGR(sejong, 8001, 3170, 211 * 10000, 0, 0, 1, u16("정부서울청사"), 0);
    d.treeRD.treeAdd(names({"서울특별시", "강남구", "테헤란로"}), 6236, 152 * 10000, 0, 6, 0, 0);

    const CStringArrayW jongno = names({"서울특별시", "종로구"});
    const std::u16string office = u16("광화문우체국사서함");
    // Box ranges 1 to 100 and 101 to 200 sit next to each other, and box 500 stands alone, which
    // leaves a gap that finds nothing.
    d.treePO.treeAddPO(jongno, 0, 3154, 1 * 10000, 100 * 10000, office);
    d.treePO.treeAddPO(jongno, 0, 3155, 101 * 10000, 200 * 10000, office);
    d.treePO.treeAddPO(jongno, 0, 3156, 500 * 10000, 0, office);
}

void buildResolutionData(testfx::DataSet &d) {
    buildLotTree(d);
    buildRoadAndBoxTrees(d);
    d.listLN.add(u16("서울특별시 강남구 역삼동").c_str(), 6101, 10000, 990000, 1, 1);
    d.listRD.add(u16("서울특별시 종로구 세종대로").c_str(), 3171, 2090000, 0, 6, 1);
    d.listPO.add(u16("서울특별시 종로구 광화문우체국사서함").c_str(), 3154, 10000, 1000000, 3, 2);
    d.listGR.add(u16("서울특별시 종로구|정부서울청사").c_str(), 3170, 0, 0, 0, 0x20);
}

class Resolution : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One session, holding the data built above, serves every test of the suite.
        session = new testfx::EngineSession(buildResolutionData);
        // admin.txt is written before start, so the engine finds it in the session's folder and
        // maps 테헤란동 to 역삼동.
        testfx::writeFile(session->folder() + "/admin.txt", testfx::cp949("테헤란동|역삼동\n"));
        ASSERT_TRUE(session->start());
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    static testfx::EngineSession *session;
};
testfx::EngineSession *Resolution::session = nullptr;

struct Case {
    const char *address;
    int result;
    int type;
    // result 0 comes with a five-digit postcode; type is 0 for lots, 1 for roads, 2 for boxes, and
    // -1 when parsing stops before the kind is known.
    const char *postcode;  // output text: empty unless found
};

void expectCases(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        const testfx::Parsed p = testfx::parse(c.address);
        EXPECT_EQ(p.result, c.result) << c.address;
        EXPECT_EQ(p.type, c.type) << c.address;
        EXPECT_EQ(p.out, c.postcode) << c.address;
    }
}

}  // namespace

TEST_F(Resolution, LotNumbersAgainstSinglesRangesAndMainNumbers) {
    expectCases({
        {"서울 강남구 역삼동 13", 0, 0, "06101"},
        {"서울 강남구 역삼동 99번지", 0, 0, "06101"},
        {"서울 강남구 역삼동 14", 3, 0, ""},    // the range holds odd numbers only
        {"서울 강남구 역삼동 101", 3, 0, ""},
        {"서울 강남구 역삼동 12-3", 0, 0, "06123"},
        {"서울 강남구 역삼동 13-7", 0, 0, "06101"},
        {"서울 강남구 삼성동 12-7", 0, 0, "06412"},  // main number alone in the last pass
        {"서울 강남구 삼성동 12", 0, 0, "06412"},
        {"서울 강남구 대치동 12-7", 0, 0, "06281"},  // a range before the main number alone
        {"서울 강남구 대치동 15-3", 0, 0, "06282"},  // an exact number before any range
        {"서울 강남구 대치동 12", 0, 0, "06280"},
        {"서울 강남구 대치동 25-1", 3, 0, ""},
        {"서울 강남구 역삼동 500", 3, 0, ""},  // listed after the building groups
        {"서울 강남구 역삼동 12번가", 5, 0, ""},
        {"서울 강남구 역삼동", 4, 0, ""},
        {"경기도 양평군 양서면", 4, 0, ""},
        {"경기 양평군 양서면 신원리 1", 0, 0, "12501"},
        {"서울 서초구 양재동 말죽거리 5", 0, 0, "06777"},  // through the 미구분 placeholder
        {"전라북도 전주시 중앙동 1", 0, 0, "54001"},
        {"제주도 제주시 이도동 1", 0, 0, "63001"},
        {"강원 춘천시 효자동 1", 0, 0, "24001"},
        {"서울특별시종로구 세종로 1", 1, -1, ""},
        {" 서울 강남구 역삼동 13", 1, -1, ""},
        {"부산 해운대구 우동 1", 2, -1, ""},
        {"서울 강남구 없는동 1", 2, -1, ""},
    });
}

TEST_F(Resolution, MountainLotsAndTheFallbackPass) {
    expectCases({
        {"서울 강남구 역삼동 산 12", 0, 0, "06012"},
        {"서울 강남구 역삼동 산12", 0, 0, "06012"},
        {"서울 강남구 역삼동 산 13", 3, 0, ""},  // 13 is listed, but not as a mountain lot
        {"서울 강남구 역삼동 산12-3", 0, 0, "06012"},  // no mountain 12-3: main number alone
        {"서울 강남구 역삼동 12-5", 0, 0, "06012"},  // the last pass ignores the mountain bit
        {"서울 강남구 역삼동 산 산", 10, 0, ""},
    });
}

TEST_F(Resolution, DongNumbersAreRetriedWithoutTheirDigits) {
    expectCases({
        {"서울 서초구 서초2동 5", 0, 0, "06590"},   // unknown to the tree
        {"서울 서초구 서초12동 5", 0, 0, "06590"},
        {"서울 강남구 역삼1동 13", 0, 0, "06101"},  // known, but 13 is listed under 역삼동
        {"서울 강남구 역삼1동 700", 0, 0, "06700"},
        {"서울 서초구 반포1동 5", 2, -1, ""},
        {"서울 강남구 테헤란동 13", 0, 0, "06101"},  // admin.txt in the working folder
    });
}

TEST_F(Resolution, RoadNamesAndUndergroundNumbers) {
    expectCases({
        {"서울 종로구 세종대로 209", 0, 1, "03171"},
        {"서울 종로구 세종대로 5", 0, 1, "03005"},
        {"서울 종로구 세종대로 지하 5", 0, 1, "03105"},
        {"서울 종로구 세종대로 지하5", 0, 1, "03105"},
        {"서울 종로구 세종대로 지하 209", 3, 1, ""},
        {"서울 종로구 세종대로 7-2", 0, 1, "03107"},
        {"서울 종로구 세종대로 7", 3, 1, ""},
        {"서울 종로구 세종대로 999", 3, 1, ""},
        {"서울 종로구 세종대로", 4, 1, ""},
        {"서울 종로구 세종대로 101동", 8, 1, ""},
        {"서울 종로구 세종대로 정부서울청사", 0, 1, "03170"},
        {"서울 종로구 세종대로 없는빌딩", 8, 1, ""},
        {"서울 종로구 세종대로 산5", 10, 1, ""},
        {"서울 강남구 테헤란로 152", 0, 1, "06236"},
        // 세종로 is a lot-number area although it ends in 로; a number it does not list goes
        // on to the road tree.
        {"서울 종로구 세종로 1", 0, 0, "03172"},
        {"서울 종로구 세종로 7", 2, -1, ""},
    });
}

TEST_F(Resolution, BuildingNamesAndTheirSynonyms) {
    expectCases({
        {"서울 강남구 역삼동 999 스타타워", 0, 0, "06236"},
        {"서울 강남구 역삼동 스타타워", 0, 0, "06236"},
        {"서울 강남구 역삼동 스타빌딩", 0, 0, "06236"},
        {"서울 강남구 역삼동 999 개나리아파트 105동", 0, 0, "06115"},
        {"서울 강남구 역삼동 999 개나리아파트 120동", 6, 0, ""},
        {"서울 강남구 역삼동 999 개나리아파트", 3, 0, ""},
        {"서울 강남구 역삼동 개나리", 0, 0, "06115"},  // the only dong range of its number
        {"서울 강남구 역삼동 999 래미안 120동", 0, 0, "06121"},
        {"서울 강남구 역삼동 999 역삼래미안 105동", 0, 0, "06120"},
        {"서울 강남구 역삼동 999 역삼래미안 120동", 0, 0, "06121"},
        {"서울 강남구 역삼동 999 역삼래미안 140동", 3, 0, ""},
        {"서울 강남구 역삼동 999 없는건물", 3, 0, ""},
    });
}

TEST_F(Resolution, PostOfficeBoxes) {
    expectCases({
        {"서울 종로구 광화문우체국사서함 12", 0, 2, "03154"},
        {"서울 종로구 광화문우체국사서함 150호", 0, 2, "03155"},
        {"서울 종로구 광화문우체국사서함 500", 0, 2, "03156"},
        {"서울 종로구 가나리 광화문우체국사서함 100", 0, 2, "03154"},
        {"서울 종로구 광화문우체국사서함 300", 7, 2, ""},
        {"서울 종로구 광화문우체국사서함", 7, 2, ""},
        {"서울 종로구 없는우체국사서함 12", 7, 2, ""},
        {"부산 해운대구 해운대우체국사서함 5", 2, 2, ""},
    });
}

TEST_F(Resolution, WordsBeyondTheFiftiethAreIgnoredAfterAWarning) {
    std::string address = "서울 강남구 역삼동 13";
    // Four words plus 49 make 53 words, which gives three warnings; the address still resolves
    // from its first four words.
    for (int i = 0; i < 49; ++i) address += " x";
    testfx::Messages::clear();
    expectCases({{address.c_str(), 0, 0, "06101"}});
    ASSERT_EQ(testfx::Messages::texts.size(), 3u);
    EXPECT_EQ(testfx::Messages::captions[2], "LibKestrionPost");
    EXPECT_EQ(testfx::Messages::texts[2], "too many tokens...\n");
    // A single word of 128 characters is refused at preparation with result 1.
    expectCases({{("서울 " + std::string(128, 'a')).c_str(), 1, -1, ""}});
}

TEST_F(Resolution, ConcurrentCallersGetTheAnswersOfASingleCaller) {
    const std::vector<std::string> addresses = {
        "서울 강남구 역삼동 13",          "서울 강남구 테헤란동 13",          "서울 종로구 세종대로 지하 5",
        "서울 강남구 역삼동 999 역삼래미안 120동", "서울 종로구 광화문우체국사서함 150호", "서울 서초구 서초2동 5",
        "서울 강남구 없는동 1",
    };
    std::vector<testfx::Parsed> expected;
    // The answers of one caller are taken first, and every threaded answer must equal them in all
    // three fields.
    for (const std::string &a : addresses) expected.push_back(testfx::parse(a));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // With (round + t) % 7 the four threads start at different addresses, so different
                // kinds of lookup run at the same time.
                const size_t i = static_cast<size_t>(round + t) % addresses.size();
                const testfx::Parsed p = testfx::parse(addresses[i]);
                if (p.result != expected[i].result || p.type != expected[i].type || p.out != expected[i].out) ++mismatches;
            }
        });
    }
    for (std::thread &c : callers) c.join();
    EXPECT_EQ(mismatches.load(), 0);
}
