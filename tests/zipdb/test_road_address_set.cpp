// The road-address service's set (도로명주소 한글): its building rows and further lots build the
// same tree shapes as the postal rows, and a building both sources list stays one row.
#include <gtest/gtest.h>

#include <filesystem>

#include "ApiHelpers.h"
#include "SourceReader.h"
#include "Text.h"
#include "ZipdbTestSupport.h"

using namespace zipfx;

namespace {

// One row of the road-address set, in the order setLine writes it; mountain, lotSub, underground
// and sub default to "0", and move and buildingName to empty, so a row names only what differs.
struct SetRow {
    std::string mgmtNo, legalCode, province, district, legalName, ri, mountain = "0", lotMain, lotSub = "0", road,
        underground = "0", main, sub = "0", adminDong, postCode, move, buildingName;
};
// Joins the fields with '|' and fills the columns no test varies with fixed values, among them
// 20110729, which the report gives as the data date; buildingName fills two adjacent columns, and
// the line ends in '|'.
std::string setLine(const SetRow &r) {
    return r.mgmtNo + "|" + r.legalCode + "|" + r.province + "|" + r.district + "|" + r.legalName + "|" + r.ri + "|" +
           r.mountain + "|" + r.lotMain + "|" + r.lotSub + "|116803122001|" + r.road + "|" + r.underground + "|" +
           r.main + "|" + r.sub + "|1168064000|" + r.adminDong + "|" + r.postCode + "||20110729|0|" + r.move + "|" +
           r.buildingName + "|" + r.buildingName + "|";
}
// A related-lot line tied to its building only by mgmtNo; the legal code, province and district
// are fixed to the Seoul 강남구 values of kTeheran.
std::string lotLine(const std::string &mgmtNo, const std::string &legalName, const std::string &mountain,
                    const std::string &lotMain) {
    return mgmtNo + "|1168010100|서울특별시|강남구|" + legalName + "||" + mountain + "|" + lotMain +
           "|0|116803122001|0|123|0|";
}

// kM9 belongs to no building row, so its lot line is the one the build rejects as unmatched.
const std::string kM1 = "1168010100107350003000001", kM2 = "4211025021100450002000002",
                  kM3 = "1168010100107400000000003", kM9 = "9999999999999999999999999";
const SetRow kTeheran{kM1, "1168010100", "서울특별시", "강남구", "역삼동", "", "0", "735", "3", "테헤란로", "0", "123",
                      "0", "역삼1동", "06234", "", "한국빌딩"};

TEST(ZipdbRoadAddressSet, BuildingsAndFurtherLotsBuildThePostalTreeShapes) {
    testfx::TempDir dir;
    SetRow gangwon{kM2, "4211025021", "강원도", "춘천시", "신북읍", "천전리", "0", "45", "2", "신샘밭로", "2", "10", "0",
                   "신북읍", "24239"};
    SetRow under{kM3, "1168010100", "서울특별시", "강남구", "역삼동", "", "0", "740", "0", "테헤란로", "1", "125", "0",
                 "역삼1동", "06235"};
    SetRow abolished = under;
    abolished.move = "63";
    std::filesystem::create_directories(dir.file("src"));
    writeSource(dir.file("src/rnaddrkor_seoul.txt"),
                {setLine(kTeheran), setLine(gangwon), setLine(under), setLine(abolished)}, Enc::Cp949);
    writeSource(dir.file("src/jibun_rnaddrkor_seoul.txt"),
                {lotLine(kM1, "역삼동", "0", "736"), lotLine(kM1, "역삼동", "1", "12"), lotLine(kM9, "역삼동", "0", "1")},
                Enc::Cp949);
    RunResult r = build(dir.file("out"), {dir.file("src")});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char *line : {"jibun_rnaddrkor_seoul.txt [도로명주소 한글 관련지번, CP949]: 3행 읽음, 2행 반영, 1행 제외",
                             "rnaddrkor_seoul.txt [도로명주소 한글, CP949]: 4행 읽음, 3행 반영, 1행 제외",
                             "rnaddrkor_seoul.txt:4: 폐지된 주소입니다 (이동사유코드 63)",
                             "jibun_rnaddrkor_seoul.txt:3: 관리번호에 맞는 건물이 없습니다 ('9999999999999999999999999')",
                             "(자료 기준일 2011-07-29, 도로명주소 한글의 효력발생일)"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    Loaded data(dir.file("out/ZipDB"));
    // Lot and building numbers are named as the main number followed by the sub number padded to
    // four digits, so 735-3 is "7350003", 45-2 is "450002" and 산 12 is "산 120000"; the source's
    // 강원도 is found under 강원특별자치도.
    const struct {
        CHaAddrTree *tree;
        std::vector<std::string> path;
        int postCode, kindFlags;
    } cases[] = {
        {&data.treeLN, {"서울특별시", "강남구", "역삼동", "7350003"}, 6234, kNodeNumbered},
        {&data.treeLN, {"서울특별시", "강남구", "역삼동", "7360000"}, 6234, kNodeNumbered},  // further lot
        {&data.treeLN, {"서울특별시", "강남구", "역삼동", "산 120000"}, 6234, kNodeNumbered | kNodeMountain},
        {&data.treeLN, {"서울특별시", "강남구", "역삼1동", "7360000"}, 6234, kNodeNumbered | kNodeAdminDong},
        // 법정읍면동명 "신북읍" with 법정리명 "천전리": the eup and the ri levels of the postal rows.
        {&data.treeLN, {"강원특별자치도", "춘천시", "신북읍", "천전리", "450002"}, 24239, kNodeNumbered},
        {&data.treeRD, {"강원특별자치도", "춘천시", "신북읍", "신샘밭로", "100000"}, 24239, kNodeNumbered},
        {&data.treeRD, {"서울특별시", "강남구", "테헤란로", "1230000"}, 6234, kNodeNumbered},
        {&data.treeRD, {"서울특별시", "강남구", "테헤란로", "1250000 <지하>"}, 6235, kNodeNumbered | kNodeUnderground},
        {&data.treeRD, {"서울특별시", "강남구", "테헤란로", "한국빌딩"}, 0, kNodeBuildingGroup},
    };
    for (const auto &c : cases) {
        const __AddressNode *node = path(*c.tree, c.path);
        ASSERT_NE(node, nullptr) << c.path.back();
        EXPECT_EQ(node->postCode(), c.postCode) << c.path.back();
        EXPECT_EQ(node->kindFlags(), c.kindFlags) << c.path.back();
    }
    // The kM9 lot, 1 under 역삼동 and written "10000", must be absent because its management number
    // matched no building.
    EXPECT_EQ(path(data.treeLN, {"서울특별시", "강남구", "역삼동", "10000"}), nullptr) << "the unmatched lot";
}

TEST(ZipdbRoadAddressSet, BuildingListedByBothSourcesKeepsThePostalRow) {
    testfx::TempDir dir;
    std::string postal = dbLine({"06234", "서울특별시", "강남구", "", "테헤란로", "0", "123", "0", "한국타워", "한국빌딩",
                                 "1168010100", "역삼동", "", "역삼1동", "0", "735", "3"});
    // "테헤란로|" is 13 bytes in UTF-8 (four three-byte syllables and the bar), so this puts
    // Teheran-ro at the start of the column after the road name, and the expected rows read it
    // back as the English road.
    postal.replace(postal.find("테헤란로|"), 13, "테헤란로|Teheran-ro");
    // A second building, kM3 at number 125 with postcode 06235, that only the set lists.
    SetRow only = kTeheran;
    only.mgmtNo = kM3;
    only.main = "125";
    only.postCode = "06235";
    writeSource(dir.file("db.txt"), {kDbHeader, postal});
    writeSource(dir.file("rnaddrkor_seoul.txt"), {setLine(kTeheran), setLine(only)});
    writeSource(dir.file("jibun_rnaddrkor_seoul.txt"), {lotLine(kM1, "역삼동", "0", "736"), lotLine(kM3, "역삼동", "0", "741")});
    zipdb::SourceSet set;
    std::string error;
    ASSERT_TRUE(zipdb::readSources({dir.path()}, set, error)) << error;
    // There are four rows: the postal row in place of the set's kM1 building, the set-only 125,
    // and a further lot for each; the lot lines come out as rows with furtherLot set, not in
    // furtherLots.
    ASSERT_EQ(set.roadAddresses.size(), 4u);
    const struct {
        int buildingMain, lotMain, postCode;
        const char *bulkName, *englishRoad;
        bool furtherLot;
    } expected[] = {
        {123, 735, 6234, "한국타워", "Teheran-ro", false},  // the postal row, in place of the set's
        {125, 735, 6235, "", "", false},
        {123, 736, 6234, "한국타워", "Teheran-ro", true},
        {125, 741, 6235, "", "", true},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const zipdb::RoadAddressRow &row = set.roadAddresses[i];
        EXPECT_EQ(row.buildingMain, expected[i].buildingMain) << i;
        EXPECT_EQ(row.lotMain, expected[i].lotMain) << i;
        EXPECT_EQ(row.postCode, expected[i].postCode) << i;
        EXPECT_EQ(zipdb::toUtf8(row.bulkName), expected[i].bulkName) << i;
        EXPECT_EQ(zipdb::toUtf8(row.english.road), expected[i].englishRoad) << i;
        EXPECT_EQ(row.furtherLot, expected[i].furtherLot) << i;
    }
    EXPECT_TRUE(set.furtherLots.empty());
}

}  // namespace
