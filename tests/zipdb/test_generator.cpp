// The benchmark's source generator: what it writes at a small scale is read by the builder
// without a rejected row or a warning, and the same scale writes the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "SourceGenerator.h"
#include "ZipdbTestSupport.h"

using namespace zipfx;

namespace {

// Sums "N행 읽음, M행 반영, K행 제외" over the report's file lines of one format.
struct Rows {
    long long read = 0, accepted = 0, rejected = 0;
};
Rows rowsOf(const std::string &report, const std::string &format) {
    Rows rows;
    std::regex line("\\[" + format + ", UTF-8\\]: (\\d+)행 읽음, (\\d+)행 반영, (\\d+)행 제외");
    for (std::sregex_iterator it(report.begin(), report.end(), line), end; it != end; ++it) {
        rows.read += std::stoll((*it)[1]);
        rows.accepted += std::stoll((*it)[2]);
        rows.rejected += std::stoll((*it)[3]);
    }
    return rows;
}

TEST(ZipdbGenerator, SmallScaleBuildsWithoutRejectedRows) {
    testfx::TempDir dir;
    gensrc::Counts counts;
    std::string error;
    ASSERT_TRUE(gensrc::generateSources(dir.file("src"), 0.002, counts, error)) << error;
    EXPECT_EQ(counts.districts, 17);  // one per province at this scale
    RunResult r = build(dir.file("out"), {dir.file("src")});
    ASSERT_EQ(r.code, 0) << r.err;
    const struct {
        const char *format;
        long long rows;
    } files[] = {{"도로명주소 우편번호 DB", counts.buildings},
                 {"도로명 범위", counts.roadRanges},
                 {"지번 범위", counts.lotRanges}};
    for (const auto &f : files) {
        Rows rows = rowsOf(r.out, f.format);
        EXPECT_EQ(rows.read, f.rows) << f.format;
        EXPECT_EQ(rows.accepted, f.rows) << f.format;
    }
    EXPECT_EQ(r.out.find("== 제외한 행"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("== 경고"), std::string::npos) << r.out;
    Loaded data(dir.file("out/ZipDB"));
    // 세종특별자치시 has no district level; its 읍 and 리 sit under 미구분.
    EXPECT_EQ(childNames(path(data.treeLN, {"세종특별자치시"})), std::vector<std::string>{"미구분"});

    gensrc::Counts again;
    ASSERT_TRUE(gensrc::generateSources(dir.file("again"), 0.002, again, error)) << error;
    for (const auto &e : std::filesystem::directory_iterator(dir.file("src")))
        EXPECT_EQ(testfx::readFile(e.path().string()),
                  testfx::readFile(dir.file("again/" + e.path().filename().string())))
            << e.path().filename();
}

}  // namespace
