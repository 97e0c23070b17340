// Reading the sources: encodings, formats with and without a header, malformed rows, and
// builds that must fail without touching the output folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "ApiHelpers.h"
#include "SourceReader.h"
#include "Text.h"
#include "ZipdbTestSupport.h"

using namespace zipfx;

namespace {

// A row the build accepts; each test changes one field of it through with().
const DbRow kGood{"06234", "서울특별시", "강남구", "", "테헤란로", "0", "123", "0", "", "", "1168010100", "역삼동",
                  "", "", "0", "735", "3"};

// Takes the row by value and sets one string member through a pointer to member, so kGood stays
// unchanged and calls can be nested.
DbRow with(DbRow row, std::string DbRow::*field, const std::string &value) {
    row.*field = value;
    return row;
}

TEST(ZipdbSources, EveryEncodingGivesTheSameTree) {
    const struct {
        Enc enc;
        const char *name;
    } cases[] = {{Enc::Utf8Bom, "UTF-8(BOM)"}, {Enc::Utf8, "UTF-8"}, {Enc::Cp949, "CP949"}};
    for (const auto &c : cases) {
        testfx::TempDir dir;
        // 똠 lies outside EUC-KR: a converter that is not CP949 would lose it.
        writeSource(dir.file("db.txt"), {kDbHeader, dbLine(with(kGood, &DbRow::road, "똠방로"))}, c.enc);
        RunResult r = build(dir.file("out"), {dir.file("db.txt")});
        ASSERT_EQ(r.code, 0) << r.err;
        // The report names the encoding it detected for each file in brackets after the format
        // name, e.g. "[도로명주소 우편번호 DB, CP949]".
        EXPECT_NE(r.out.find(std::string("[도로명주소 우편번호 DB, ") + c.name + "]"), std::string::npos) << r.out;
        Loaded data(dir.file("out/ZipDB"));
        // The same node, with number 123 named "1230000", must exist for every encoding, so the
        // road name decoded alike from all three.
        EXPECT_NE(path(data.treeRD, {"서울특별시", "강남구", "똠방로", "1230000"}), nullptr) << c.name;
    }
}

TEST(ZipdbSources, MalformedRowsAreReportedAndSkipped) {
    // Each line varies kGood in one field, or gives only 3 of the 26 columns, and carries the
    // reason the report must show for it.
    const struct {
        std::string line;
        const char *reason;
    } bad[] = {
        {"06234|서울특별시|강남구", "열이 부족합니다 (3개, 26개 필요)"},
        {dbLine(with(kGood, &DbRow::main, "12a")), "건물번호본번: 숫자가 아닙니다 ('12a')"},
        {dbLine(with(kGood, &DbRow::province, "서울")), "시도: 알 수 없는 시도입니다 ('서울')"},
        {dbLine(with(kGood, &DbRow::postCode, "6234")), "우편번호: 우편번호가 다섯 자리가 아닙니다"},
        {dbLine(with(kGood, &DbRow::lotSub, "10000")), "지번부번: 값이 너무 큽니다"},
        {dbLine(with(kGood, &DbRow::legalDong, "")), "법정동명이 비어 있습니다"},
    };
    testfx::TempDir dir;
    std::vector<std::string> lines = {kDbHeader};
    for (const auto &b : bad) lines.push_back(b.line);
    // The only accepted row, found afterwards as node 1250000.
    lines.push_back(dbLine(with(kGood, &DbRow::main, "125")));
    writeSource(dir.file("db.txt"), lines, Enc::Cp949);
    RunResult r = build(dir.file("out"), {dir.file("db.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_NE(r.out.find(dir.file("db.txt") + ":" + std::to_string(i + 2) + ": " + bad[i].reason),
                  std::string::npos)
            << bad[i].reason << "\n" << r.out;
    EXPECT_NE(r.out.find("7행 읽음, 1행 반영, 6행 제외"), std::string::npos) << r.out;
    Loaded data(dir.file("out/ZipDB"));
    EXPECT_NE(path(data.treeRD, {"서울특별시", "강남구", "테헤란로", "1250000"}), nullptr);
}

TEST(ZipdbSources, LineThatIsNotCp949IsRejected) {
    testfx::TempDir dir;
    // good holds the CP949 bytes of kGood, and its first 6 bytes are "06234|", so the two 0xFF
    // bytes land in the third line after the postcode; the second and fourth lines still decode,
    // giving 3 read, 2 applied, 1 excluded.
    std::string good = testfx::cp949(dbLine(kGood));
    // The line after the bad one is read as well: the converter starts afresh on every line.
    testfx::writeFile(dir.file("db.txt"), testfx::cp949(std::string(kDbHeader) + "\n") + good + "\n" +
                                              good.substr(0, 6) + "\xFF\xFF" + good.substr(6) + "\n" +
                                              testfx::cp949(dbLine(with(kGood, &DbRow::main, "124"))) + "\n");
    RunResult r = build(dir.file("out"), {dir.file("db.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(dir.file("db.txt") + ":3: CP949 문자로 읽을 수 없는 바이트가 있습니다"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("CP949]: 3행 읽음, 2행 반영, 1행 제외"), std::string::npos) << r.out;
}

// A file is UTF-8 only when every sequence is: overlong forms, surrogates and code points past
// U+10FFFF would otherwise reach the store as characters the file never held.
TEST(ZipdbSources, OnlyWellFormedUtf8IsReadAsUtf8) {
    const struct {
        const char *bytes;
        zipdb::Encoding expected;
    } cases[] = {
        {"\xEB\x98\xA0", zipdb::Encoding::Utf8},              // 똠
        {"\xEF\xBF\xBF \xF4\x8F\xBF\xBF", zipdb::Encoding::Utf8},  // U+FFFF, U+10FFFF
        {"\xED\x9F\xBF \xEE\x80\x80", zipdb::Encoding::Utf8},       // around the surrogates
        {"\xED\xA0\x80", zipdb::Encoding::Cp949},             // U+D800
        {"\xED\xAC\x9D", zipdb::Encoding::Cp949},             // U+DB1D
        {"\xF4\x90\x80\x80", zipdb::Encoding::Cp949},         // past U+10FFFF
        {"\xF5\x80\x80\x80", zipdb::Encoding::Cp949},
        {"\xE0\x80\x80", zipdb::Encoding::Cp949},             // overlong U+0000
        {"\xF0\x80\x80\x80", zipdb::Encoding::Cp949},
        {"\xC1\xBF", zipdb::Encoding::Cp949},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        // Each sequence is checked twice: inside a line "06234|…|" for file detection, and alone
        // with decodeLine, which must decode exactly the sequences that detection accepts as
        // UTF-8.
        EXPECT_EQ(zipdb::detectEncoding(std::string("06234|") + c.bytes + "|\n"), c.expected);
        EXPECT_EQ(zipdb::decodeLine(c.bytes, zipdb::Encoding::Utf8).has_value(), c.expected == zipdb::Encoding::Utf8);
    }
}

TEST(ZipdbSources, FilesWithoutHeaderAreRecognisedByColumnCount) {
    testfx::TempDir dir;
    // The two headerless lines differ in column count, which is what the build goes by to tell the
    // road-range line from the lot-range line.
    writeSource(dir.file("r.txt"), {"06236|서울특별시||강남구||||테헤란로||0|201|0|299|0|2"});
    writeSource(dir.file("l.txt"), {"06237|전라북도||전주시 완산구||중앙동|||0||1|0|50|0"});
    RunResult r = build(dir.file("out"), {dir.file("r.txt"), dir.file("l.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    Loaded data(dir.file("out/ZipDB"));
    // The range 201 to 299 is one node named by both ends in the padded form; the line's last
    // column holds 2, which rangeKind() must return.
    const __AddressNode *range = path(data.treeRD, {"서울특별시", "강남구", "테헤란로", "2010000 - 2990000"});
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->rangeKind(), 2);
    // 전라북도 comes out as 전북특별자치도, "전주시 완산구" splits into two levels, and the lot range 1 to 50 is
    // named "10000 - 500000".
    EXPECT_NE(path(data.treeLN, {"전북특별자치도", "전주시", "완산구", "중앙동", "10000 - 500000"}), nullptr);
}

TEST(ZipdbSources, FailedBuildLeavesTheOutputAlone) {
    const struct {
        std::string name, content, message;
    } cases[] = {
        {"odd.txt", "a|b|c\n1|2|3\n", "머리글로 형식을 알 수 없습니다"},
        {"data.zip", "PK\x03\x04", "압축 파일이 손상되었거나 zip 파일이 아닙니다"},
        {"range.txt", "구역번호|시도|범위종류\n", "머리글에 '시도영문' 열이 없습니다"},
    };
    for (const auto &c : cases) {
        testfx::TempDir dir;
        // An earlier ZipDB folder holds keep.bin with "old"; each failing source must leave it as
        // it was.
        std::filesystem::create_directories(dir.file("out/ZipDB"));
        testfx::writeFile(dir.file("out/ZipDB/keep.bin"), "old");
        testfx::writeFile(dir.file(c.name), c.content);
        RunResult r = build(dir.file("out"), {dir.file(c.name)});
        // Exit code 1 with the reason on stderr: an unknown header, a file named .zip that is not
        // a valid archive, or a range header without its 시도영문 column.
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(testfx::readFile(dir.file("out/ZipDB/keep.bin")), "old");
        int entries = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path())) ++entries;
        EXPECT_EQ(entries, 2) << "a staging folder was left behind";  // out/ and the source
    }
    // A missing source fails the same way; the output folder here is /tmp.
    RunResult missing = build("/tmp", {"/nonexistent/source.txt"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("원본 파일이나 폴더가 없습니다"), std::string::npos);
}

// The files of a folder are read several at a time: rows, notices and file lines still come out
// in the files' sorted order, and of two bad sources the first named is the one reported.
TEST(ZipdbSources, RowsAndNoticesFollowTheFilesOrder) {
    testfx::TempDir dir;
    std::filesystem::create_directories(dir.file("src"));
    constexpr int kFiles = 7;
    // File f has 3 + 50f good rows, so the files differ in size, and building number f*1000+row+1
    // marks file and row; for example, file 2 row 0 is 2001.
    for (int f = kFiles - 1; f >= 0; --f) {  // written in reverse: the order read is the names'
        std::vector<std::string> lines = {kDbHeader};
        for (int row = 0; row < 3 + f * 50; ++row)
            lines.push_back(dbLine(with(kGood, &DbRow::main, std::to_string(f * 1000 + row + 1))));
        // The last line of each file is rejected, giving one notice per file.
        lines.push_back(dbLine(with(kGood, &DbRow::postCode, "1")));  // rejected: four digits
        writeSource(dir.file("src/" + std::string(1, char('a' + f)) + ".txt"), lines);
    }
    zipdb::SourceSet sources;
    std::string error;
    ASSERT_TRUE(zipdb::readSources({dir.file("src")}, sources, error)) << error;
    ASSERT_EQ(sources.files.size(), size_t{kFiles});
    ASSERT_EQ(sources.notices.size(), size_t{kFiles});
    size_t row = 0;
    for (int f = 0; f < kFiles; ++f) {
        const std::string file = dir.file("src/" + std::string(1, char('a' + f)) + ".txt");
        EXPECT_EQ(sources.files[f].file, file);
        EXPECT_EQ(sources.readPaths[f], file);
        EXPECT_EQ(sources.notices[f].ref.file.str(), file);
        for (int k = 0; k < 3 + f * 50; ++k, ++row) {
            ASSERT_LT(row, sources.roadAddresses.size());
            EXPECT_EQ(sources.roadAddresses[row].buildingMain, f * 1000 + k + 1) << f << " " << k;
            EXPECT_EQ(sources.roadAddresses[row].ref.line, k + 2);
        }
    }
    EXPECT_EQ(sources.roadAddresses.size(), row);

    writeSource(dir.file("odd.txt"), {"a|b|c", "1|2|3"});
    const std::string missing = dir.file("missing.txt");
    // src reads cleanly, so of odd.txt and missing.txt the error must name whichever comes first
    // in the paths.
    const struct {
        std::vector<std::string> paths;
        std::string message;
    } bad[] = {
        {{dir.file("src"), dir.file("odd.txt"), missing}, "odd.txt: 머리글로 형식을 알 수 없습니다"},
        {{dir.file("src"), missing, dir.file("odd.txt")}, "missing.txt: 원본 파일이나 폴더가 없습니다"},
    };
    for (const auto &c : bad) {
        zipdb::SourceSet partial;
        EXPECT_FALSE(zipdb::readSources(c.paths, partial, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace

// There are three cases: English names on both rows give no warning; none gives 2 of 2 rows
// without road and province English; one row missing the road English gives 1 and 0.
TEST(ZipdbSources, SourcesWithoutEnglishNamesAreCountedInAWarning) {
    // kGood with English province, district and road names.
    const DbRow english = [] {
        DbRow r = kGood;
        r.provinceEng = "Seoul", r.districtEng = "Gangnam-gu", r.roadEng = "Teheran-ro";
        return r;
    }();
    const std::string warning = "경고: 영문 이름이 없는 건물 자료: ";
    const struct {
        std::vector<DbRow> rows;
        std::string expected;  // empty: no warning
    } cases[] = {
        {{english, with(english, &DbRow::main, "125")}, ""},
        {{kGood, with(kGood, &DbRow::main, "125")}, warning + "2행 중 도로명 영문 없음 2행, 시도 영문 없음 2행."},
        {{english, with(english, &DbRow::roadEng, "")}, warning + "2행 중 도로명 영문 없음 1행, 시도 영문 없음 0행."},
    };
    for (const auto &c : cases) {
        testfx::TempDir dir;
        std::vector<std::string> lines = {kDbHeader};
        for (const DbRow &r : c.rows) lines.push_back(dbLine(r));
        writeSource(dir.file("db.txt"), lines);
        const RunResult r = build(dir.file("out"), {dir.file("db.txt")});
        ASSERT_EQ(r.code, 0) << r.err;
        if (c.expected.empty())
            EXPECT_EQ(r.err.find("영문 이름이 없는"), std::string::npos) << r.err;
        else
            EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

TEST(ZipdbSources, NameWarningsComeWhereTheNameIsFirstMetInRowOrder) {
    // The road tree is built before the lot tree, yet a name is reported at the first row that
    // uses it in any tree: L1 is a lot name of row 2 before it names a road in row 3; L2 names a
    // road in row 4 before it is a lot name in row 5.
    const std::string l1 = "가나다라마바사아자차카타파하가나다라마바사아자차동", l2 = "하파타카차자아사바마라다나가하파타카차자아사바마라로";
    // l1 and l2 are each longer than 23 characters, so both are cut; each is used in two rows but
    // must be reported once, at its first row.
    const std::vector<DbRow> rows = {with(kGood, &DbRow::legalDong, l1), with(kGood, &DbRow::road, l1),
                                     with(kGood, &DbRow::road, l2), with(kGood, &DbRow::legalDong, l2)};
    testfx::TempDir dir;
    std::vector<std::string> lines = {kDbHeader};
    // Numbers 1 to 4 give each row its own building number on the same road.
    int main = 1;
    for (const DbRow &r : rows) lines.push_back(dbLine(with(r, &DbRow::main, std::to_string(main++))));
    writeSource(dir.file("db.txt"), lines);
    RunResult r = build(dir.file("out"), {dir.file("db.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string prefix = dir.file("db.txt") + ":";
    const std::string expected = "== 경고 (2개)\n" + prefix + "2: 이름이 23자를 넘어 잘렸습니다: " + l1 + "\n" + prefix +
                                 "4: 이름이 23자를 넘어 잘렸습니다: " + l2 + "\n";
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}
