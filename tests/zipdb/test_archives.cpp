// .zip sources as they are published: members read in name order with CP949 or UTF-8 names,
// and damaged archives that must fail the build.
#include <gtest/gtest.h>

#include "ApiHelpers.h"
#include "ZipFixture.h"
#include "ZipdbTestSupport.h"

using namespace zipfx;

namespace {

const DbRow kSeoul{"06234", "서울특별시", "강남구", "", "똠방로", "0", "123", "0", "", "", "1168010100", "역삼동",
                   "", "", "0", "735", "3"};
const DbRow kBusan{"48058", "부산광역시", "해운대구", "", "센텀중앙로", "0", "79", "0", "", "", "2635010500", "우동",
                   "", "", "0", "1477", "0"};

std::string sourceText(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &l : lines) text += l + "\r\n";
    return text;
}

TEST(ZipdbArchives, MembersAreReadInNameOrderWithTheirNamesDecoded) {
    testfx::TempDir dir;
    std::string bad = dbLine(kBusan);
    bad.replace(bad.find("|79|"), 4, "|7x|");
    // Stored out of order: a CP949-named CP949 member, a folder, a UTF-8-flagged UTF-8 member.
    writeZip(dir.file("우편번호.zip"),
             {{testfx::cp949("서울/도로명.txt"), testfx::cp949(sourceText({kDbHeader, dbLine(kSeoul)})), false},
              {"서울/", "", true},
              {"부산.txt", sourceText({kDbHeader, dbLine(kBusan), bad}), true}});
    RunResult r = build(dir.file("out"), {dir.file("우편번호.zip")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string zip = dir.file("우편번호.zip");
    size_t busan = r.out.find(zip + ":부산.txt [도로명주소 우편번호 DB, UTF-8]: 2행 읽음, 1행 반영");
    size_t seoul = r.out.find(zip + ":서울/도로명.txt [도로명주소 우편번호 DB, CP949]: 1행 읽음, 1행 반영");
    ASSERT_NE(busan, std::string::npos) << r.out;
    ASSERT_NE(seoul, std::string::npos) << r.out;
    EXPECT_LT(busan, seoul) << "members in name order";
    EXPECT_NE(r.out.find(zip + ":부산.txt:3: 건물번호본번: 숫자가 아닙니다 ('7x')"), std::string::npos) << r.out;
    Loaded data(dir.file("out/ZipDB"));
    // 똠 lies outside EUC-KR: the member was decoded as CP949.
    EXPECT_NE(path(data.treeRD, {"서울특별시", "강남구", "똠방로", "1230000"}), nullptr);
    EXPECT_NE(path(data.treeRD, {"부산광역시", "해운대구", "센텀중앙로", "790000"}), nullptr);
}

TEST(ZipdbArchives, DamagedArchiveFailsTheBuild) {
    testfx::TempDir dir;
    std::string payload;
    for (int i = 0; i < 200; ++i) payload += dbLine(kSeoul) + "\r\n";
    writeZip(dir.file("good.zip"), {{"db.txt", std::string(kDbHeader) + "\r\n" + payload, true}});
    const std::string good = testfx::readFile(dir.file("good.zip"));
    std::string flipped = good;
    flipped[30 + 6 + 40] ^= 0x5A;  // inside the deflated data, after the local header and name
    const struct {
        std::string name, bytes, message;
    } cases[] = {
        {"empty.zip", "", "empty.zip: 압축 파일이 손상되었거나 zip 파일이 아닙니다"},
        {"cut.zip", good.substr(0, good.size() / 2), "cut.zip: 압축 파일이 손상되었거나 zip 파일이 아닙니다"},
        {"flipped.zip", flipped, "flipped.zip:db.txt: 압축 항목이 손상되었습니다"},
    };
    for (const auto &c : cases) {
        testfx::writeFile(dir.file(c.name), c.bytes);
        RunResult r = build(dir.file("out-" + c.name), {dir.file(c.name)});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(build(dir.file("out-good"), {dir.file("good.zip")}).code, 0);
}

}  // namespace
