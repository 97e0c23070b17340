// ZipDB/manifest, the data date, unknown files in a source folder, --strict and the summary of
// rejected rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Manifest.h"
#include "SourceDate.h"
#include "SourceReader.h"
#include "ZipDbBuild.h"
#include "ZipdbTestSupport.h"

using namespace zipfx;
namespace fs = std::filesystem;

namespace {

// One valid building row. writeSources puts it into every db.txt, and the strict test copies it
// with a bad postcode.
const DbRow kTower{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "강남파이낸스센터",
                   "1168010100", "역삼동", "", "역삼1동", "0", "737", "0"};

void writeSources(const std::string &dir, const std::vector<std::string> &extraDbLines = {}) {
    fs::create_directories(dir);
    std::vector<std::string> db = {kDbHeader, dbLine(kTower)};
    db.insert(db.end(), extraDbLines.begin(), extraDbLines.end());
    writeSource(dir + "/db.txt", db);
    writeSource(dir + "/box.txt", {kBoxHeader, "03154|서울특별시|종로구||광화문우체국|1|0|100|0|110-600"});
}

// Runs the build in this process with a full option set, including date, strict and sample. It
// collects the exit code and the output and error text.
RunResult buildWith(const zipdb::BuildOptions &options) {
    std::ostringstream out, err;
    RunResult r;
    r.code = zipdb::runBuild(options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// sha256sum's answer for a file: the reference the manifest is checked against.
std::string sha256sum(const std::string &path) {
    // The path is quoted for the shell. fscanf takes the first word of the output, the
    // 64-character hex digest. Any failure leaves an empty string, which then fails the
    // comparison.
    FILE *p = popen(("sha256sum '" + path + "'").c_str(), "r");
    char hex[65] = {};
    if (!p || std::fscanf(p, "%64s", hex) != 1) hex[0] = 0;
    if (p) pclose(p);
    return hex;
}

// Returns "(none)" when the file cannot be opened, the query cannot be prepared or no DATA_DATE
// row exists. Finalizing and closing null handles does nothing.
std::string dataInfoDate(const std::string &db) {
    sqlite3 *h = nullptr;
    std::string date = "(none)";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h, "SELECT VALUE FROM DATA_INFO WHERE NAME = 'DATA_DATE'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        date = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return date;
}

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Sets a file's modification time to noon UTC of the given day, so any offset of under twelve
// hours from UTC still sees the same date.
void setDate(const std::string &path, int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days d = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    fs::last_write_time(path, file_clock::from_sys(sys_seconds(d) + hours(12)));
}

}  // namespace

TEST(Manifest, ListsEveryFileWithSizeAndHashTheDateAndTheSources) {
    testfx::TempDir dir;
    writeSources(dir.file("src"));
    // Options in order: output folder, sources, date.
    const RunResult r = buildWith({dir.file("out"), {dir.file("src")}, "2025-07-01"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> m = lines(testfx::readFile(dir.file("out/ZipDB/manifest")));
    // Expected layout: the header, the date, then one source line per input file in name order
    // (box.txt before db.txt), then one file line per manifestFiles entry in that order.
    ASSERT_EQ(m.size(), 2 + 2 + zipdb::manifestFiles().size());
    EXPECT_EQ(m[0], "kestrion-manifest 1");
    EXPECT_EQ(m[1], "date 2025-07-01");
    EXPECT_EQ(m[2], "source " + std::to_string(fs::file_size(dir.file("src/box.txt"))) + " box.txt");
    EXPECT_EQ(m[3], "source " + std::to_string(fs::file_size(dir.file("src/db.txt"))) + " db.txt");
    for (size_t i = 0; i < zipdb::manifestFiles().size(); ++i) {
        const std::string &name = zipdb::manifestFiles()[i];
        const std::string path = dir.file("out/" + name);
        // Each file line holds the hash, the size and the path relative to the output folder,
        // checked against sha256sum and the file system.
        EXPECT_EQ(m[4 + i], "file " + sha256sum(path) + " " + std::to_string(fs::file_size(path)) + " " + name);
    }
    EXPECT_EQ(dataInfoDate(dir.file("out/db/telvora.db")), "2025-07-01");
    EXPECT_NE(r.out.find("자료 기준일 2025-07-01"), std::string::npos);
}

TEST(Manifest, TheDefaultDateComesFromTheSourcesNeverFromTheFilesCopyDate) {
    testfx::TempDir dir;
    writeSources(dir.file("src"));
    setDate(dir.file("src/db.txt"), 2024, 3, 9);  // a copy date the build must not take
    // The date in this name wins over the modification time set above: 2024-11-30, not 2024-03-09.
    fs::rename(dir.file("src/box.txt"), dir.file("src/사서함_20241130.txt"));
    const RunResult named = build(dir.file("out"), {dir.file("src")});
    ASSERT_EQ(named.code, 0) << named.err;
    const std::string manifest = testfx::readFile(dir.file("out/ZipDB/manifest"));
    const std::string db = testfx::readFile(dir.file("out/db/telvora.db"));
    EXPECT_EQ(lines(manifest)[1], "date 2024-11-30");
    EXPECT_EQ(dataInfoDate(dir.file("out/db/telvora.db")), "2024-11-30");
    EXPECT_NE(named.out.find("(자료 기준일 2024-11-30, 원본 파일 이름의 날짜)"), std::string::npos) << named.out;
    // Building again over the same output with the same sources gives the same manifest and
    // database bytes.
    ASSERT_EQ(build(dir.file("out"), {dir.file("src")}).code, 0);
    EXPECT_TRUE(testfx::readFile(dir.file("out/ZipDB/manifest")) == manifest);
    EXPECT_TRUE(testfx::readFile(dir.file("out/db/telvora.db")) == db);
    // Sources without a date of their own: the day of the build, said so.
    fs::rename(dir.file("src/사서함_20241130.txt"), dir.file("src/box.txt"));
    // Read before the build, and the expected lines use this same value.
    const std::string today = zipdb::todayUtc();
    const RunResult undated = build(dir.file("out"), {dir.file("src")});
    ASSERT_EQ(undated.code, 0) << undated.err;
    EXPECT_EQ(lines(testfx::readFile(dir.file("out/ZipDB/manifest")))[1], "date " + today);
    EXPECT_NE(undated.out.find("(자료 기준일 " + today + ", 원본에 날짜가 없어 오늘 날짜)"), std::string::npos);
}

TEST(Manifest, ADateInAFileNameIsEightDigitsOrAYearAndMonthStandingAlone) {
    // An empty expected string means no date is found. A six-digit 202612 standing alone gives the
    // first of that month.
    const std::pair<const char *, const char *> cases[] = {
        {"/x/20261201_서울특별시.txt", "2026-12-01"},
        {"202612_도로명주소 한글_전체분.zip", "2026-12-01"},
        {"rnaddrkor_seoul.txt", ""},
        {"road_db_01_seoul.txt", ""},
        {"20261301_db.txt", ""},              // no 13th month
        {"123456789_db.txt", ""},             // nine digits are no date
        {"18991231.txt", ""},                 // no year of postcode data
        {"20240101_to_20240315.zip", "2024-03-15"},  // the last date of the name
        {"/20250101/db.txt", ""},             // a folder's name dates nothing
    };
    for (const auto &[name, date] : cases) EXPECT_EQ(zipdb::dateInFileName(name), date) << name;
}

TEST(Manifest, TheNewestOfTheNameAndEffectiveDatesWinsAndOnlyTheSampleIsMarked) {
    zipdb::SourceSet sources;
    sources.readPaths = {"/src/20240101_db.txt", "/src/archive.zip"};
    sources.files = {{"/src/archive.zip:20240301_box.txt"}};
    sources.roadAddresses.resize(3);
    sources.roadAddresses[0].effectiveDate = 20240215;
    sources.roadAddresses[1].effectiveDate = 20241399;  // malformed: ignored
    // The candidates are 2024-01-01 from a read path, 2024-03-01 from a name inside the archive
    // and the effective date 2024-02-15. The newest, 2024-03-01, wins with origin FileName, and
    // 2030-01-01 is not returned while a dated source exists.
    const zipdb::DataDate fromMember = zipdb::sourcesDataDate(sources, "2030-01-01");
    EXPECT_EQ(fromMember.date, "2024-03-01");
    EXPECT_EQ(fromMember.origin, zipdb::DateOrigin::FileName);
    // A later effective date, 2024-04-20, now beats every date in a name and switches the origin.
    sources.roadAddresses[2].effectiveDate = 20240420;
    const zipdb::DataDate fromRows = zipdb::sourcesDataDate(sources, "2030-01-01");
    EXPECT_EQ(fromRows.date, "2024-04-20");
    EXPECT_EQ(fromRows.origin, zipdb::DateOrigin::EffectiveDate);

    testfx::TempDir dir;
    writeSources(dir.file("src"));
    for (const bool sample : {false, true}) {
        // The fifth option field is the sample flag. Only with it set does the manifest hold a
        // "kind sample" line.
        const RunResult r = buildWith({dir.file("out"), {dir.file("src")}, "2025-07-01", false, sample});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string manifest = testfx::readFile(dir.file("out/ZipDB/manifest"));
        EXPECT_EQ(manifest.find("\nkind sample\n") != std::string::npos, sample) << manifest;
    }
}

TEST(Manifest, DateOptionAcceptsOnlyARealDate) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"--date", "2024-02-29", "--out", "o", "s"}, true},  {{"--date", "2023-02-29", "--out", "o", "s"}, false},
        {{"--date", "2024-2-01", "--out", "o", "s"}, false},  {{"--date", "2024-13-01", "--out", "o", "s"}, false},
        {{"--out", "o", "s", "--date"}, false},               {{"--strict", "--out", "o", "s"}, true},
        {{"--sample", "--out", "o", "s"}, true},
    };
    // 2024-02-29 passes because 2024 is a leap year, while 2023-02-29 fails. The month needs two
    // digits and at most 12, and a trailing --date has no value. error is set exactly when parsing
    // fails.
    for (const auto &[args, ok] : cases) {
        zipdb::BuildOptions options;
        std::string error;
        EXPECT_EQ(zipdb::parseArguments(args, options, error), ok) << args[1];
        EXPECT_EQ(error.empty(), ok);
    }
}

TEST(SourceFolder, AnUnknownFileIsSkippedWithTheRecognisedFormatsButNotWhenNamedAlone) {
    testfx::TempDir dir;
    writeSources(dir.file("src"));
    testfx::writeFile(dir.file("src/notes.txt"), "이 폴더에는 우편번호 원본이 있습니다\n");
    const RunResult r = build(dir.file("out"), {dir.file("src")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("경고: " + dir.file("src/notes.txt") + ": 형식을 알 수 없어 건너뜁니다"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(zipdb::kRecognisedFormats), std::string::npos);
    // The skipped file also gets no source line in the manifest.
    EXPECT_EQ(testfx::readFile(dir.file("out/ZipDB/manifest")).find("notes.txt"), std::string::npos);
    // Named directly, the same file fails the build, and no ZipDB folder is created.
    const RunResult alone = build(dir.file("out2"), {dir.file("src/notes.txt")});
    EXPECT_EQ(alone.code, 1);
    EXPECT_FALSE(fs::exists(dir.file("out2/ZipDB")));
}

TEST(StrictBuild, ARejectedRowFailsTheBuildAndKeepsTheOldOutput) {
    testfx::TempDir dir;
    writeSources(dir.file("good"));
    ASSERT_EQ(build(dir.file("out"), {dir.file("good")}).code, 0);
    const std::string before = testfx::readFile(dir.file("out/ZipDB/manifest"));
    DbRow bad = kTower;
    // A three-digit postcode gets this row rejected.
    bad.postCode = "623";
    writeSources(dir.file("bad"), {dbLine(bad)});

    // The fourth option field turns on strict mode.
    const RunResult strict = buildWith({dir.file("out"), {dir.file("bad")}, "", true});
    EXPECT_EQ(strict.code, 1);
    EXPECT_NE(strict.err.find("1개 행을 제외해야 해서"), std::string::npos) << strict.err;
    EXPECT_NE(strict.out.find("db.txt:3:"), std::string::npos) << strict.out;
    // The failed strict build leaves the earlier manifest unchanged.
    EXPECT_TRUE(testfx::readFile(dir.file("out/ZipDB/manifest")) == before);

    // Without strict the same sources build, with the rejected row listed in the summary. The good
    // sources then report none.
    const RunResult lenient = build(dir.file("out"), {dir.file("bad")});
    ASSERT_EQ(lenient.code, 0) << lenient.err;
    EXPECT_NE(lenient.out.find("제외한 행 1개:"), std::string::npos) << lenient.out;
    EXPECT_NE(build(dir.file("out"), {dir.file("good")}).out.find("제외한 행 없음"), std::string::npos);
}
