// The download run against a real HTTP server on 127.0.0.1: list rules, file lines and
// progress, folder creation, and every way a transfer can fail without harming the old file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "ZipMaker.h"
#include "updatelib/core/DownloadRun.h"
#include "updatelib/core/ListSplit.h"

using namespace updatefx;
using telvora::DownloadArgs;
using telvora::RunOptions;

namespace {

// Records every progress call in order, so tests can compare whole sequences of statuses, file
// lines, ranges and positions.
struct RecordingSink : telvora::ProgressSink {
    std::vector<std::string> statuses, fileLines;
    std::vector<std::int64_t> ranges, positions;
    void status(const std::string &t) override { statuses.push_back(t); }
    void fileLine(const std::string &t) override { fileLines.push_back(t); }
    void range(std::int64_t m) override { ranges.push_back(m); }
    void position(std::int64_t v) override { positions.push_back(v); }
};

class DownloadRunTest : public ::testing::Test {
protected:
    // Each file is matched by position with a size and a folder; the report is cleared first so no
    // error from an earlier run remains.
    int run(const std::string &files, const std::string &sizes, const std::string &folders,
            telvora::ProgressSink *sink = nullptr) {
        RunOptions options;
        options.sink = sink;
        report = {};
        return telvora::runDownload(DownloadArgs{server.base(), files, sizes, folders}, options, &report);
    }
    LoopbackServer server;
    TempFolder dir;
    telvora::RunReport report;
};

TEST(ListSplit, SeparatorRunsCountAsOneAndSizesReadAsCIntegers) {
    using V = std::vector<std::string>;
    EXPECT_EQ(telvora::splitList("a.zip|b.txt"), (V{"a.zip", "b.txt"}));
    // Leading, trailing and repeated separators yield no empty names.
    EXPECT_EQ(telvora::splitList("||a.zip|||b.txt|"), (V{"a.zip", "b.txt"}));
    EXPECT_EQ(telvora::splitList("|||"), V{});
    EXPECT_EQ(telvora::splitList(""), V{});
    // Sizes are traced as C integers: "7k" gives 7, a leading space is skipped, and "x" and "-5"
    // both give 0.
    EXPECT_EQ(telvora::splitSizes("12|x|-5|7k| 3"), (std::vector<std::int64_t>{12, 0, 0, 7, 3}));
}

TEST_F(DownloadRunTest, RefusedListsMakeNoRequest) {
    std::string many, manyFolders;
    // Builds a list of 257 names, each with its own folder entry.
    for (int i = 0; i < 257; ++i) many += "f" + std::to_string(i) + "|", manyFolders += dir.path() + "|";
    // Each case breaks one rule; for example, "1" followed by 4,095 separators makes a 4,096-byte
    // argument, and the folder case pads the path to 2,048 bytes including its slash.
    const struct {
        const char *why;
        std::string files, sizes, folders;
    } cases[] = {
        {"fewer folders", "a.zip|b.txt", "1|1", dir.path()},
        {"more folders", "a.zip", "1", dir.path() + "|" + dir.path()},
        {"257 entries", many, "1", manyFolders},
        {"name of 1,024 bytes", std::string(1024, 'n'), "1", dir.path()},
        {"folder of 2,048 bytes", "a.zip", "1", dir.path() + std::string(2047 - dir.path().size(), 'd') + "/"},
        {"argument of 4,096 bytes", "a.zip", "1" + std::string(4095, '|'), dir.path()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run(c.files, c.sizes, c.folders), -2);
    }
    // Refusal happens before any transfer: the server saw no request and the folder stays empty.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(listFolder(dir.path()).empty());
}

TEST_F(DownloadRunTest, TwoFilesAreWrittenWithTheirFileLinesAndProgress) {
    const std::string body = patternBytes(3000);
    server.serve("a.txt", body);
    server.serve("empty.bin", "");
    RecordingSink sink;
    // Sizes are in Kbytes: 3 gives a range of 3 * 1024 = 3072, and the empty file gives a range of
    // 0.
    ASSERT_EQ(run("a.txt|empty.bin", "3|0", dir.path() + "|" + dir.path(), &sink), 0) << report.error;
    EXPECT_EQ(readFile(dir / "a.txt"), body);
    struct stat st{};
    // stat shows the empty file was created with zero length rather than skipped.
    ASSERT_EQ(stat((dir / "empty.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(sink.fileLines, (std::vector<std::string>{"a.txt ... 3 Kbyte (1/2)", "empty.bin ... 0 Kbyte (2/2)"}));
    EXPECT_EQ(sink.statuses.front(), telvora::kStatusStart);
    EXPECT_EQ(sink.statuses.back(), telvora::kStatusWorking);
    EXPECT_EQ(sink.ranges, (std::vector<std::int64_t>{3072, 0}));
    // Per piece of 1,024 bytes, then the full range.
    EXPECT_EQ(sink.positions, (std::vector<std::int64_t>{0, 1024, 2048, 3000, 3072, 0, 0}));
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"a.txt", "empty.bin"}));
    const auto requests = server.requests();
    // There is one request per file, and each asks the server not to send a cached copy.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/a.txt");
    EXPECT_EQ(requests[0].headers.at("cache-control"), "no-cache");
}

TEST_F(DownloadRunTest, MissingFolderIsMadeOneLevelDeepOnly) {
    server.serve("a.txt", "A");
    server.serve("b.txt", "B");
    // A folder one level below an existing one is made for the file.
    ASSERT_EQ(run("a.txt", "1", dir / "new/"), 0) << report.error;
    EXPECT_EQ(readFile(dir / "new/a.txt"), "A");
    // The parent of the second folder is missing: the run ends, the first file stays.
    EXPECT_EQ(run("a.txt|b.txt", "1|1", dir / "one/" + "|" + dir / "x/y/"), -2);
    EXPECT_EQ(readFile(dir / "one/a.txt"), "A");
    // Failing on x/y/ leaves no partial x folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    EXPECT_NE(report.error.find("폴더생성 오류입니다."), std::string::npos);
}

TEST_F(DownloadRunTest, FailedTransferKeepsTheOldFileAndStopsTheRun) {
    const std::string body = patternBytes(5000, 7);
    server.serve("server-error.bin", "<html>busy</html>", 500);
    server.drop("dropped.bin", body, 2500);
    server.serve("next.txt", "next");
    const std::string zipPath = dir / "made.zip";
    // The zip is made in the test folder and removed after it is read, so only the served copy
    // affects the folder listings below.
    ASSERT_TRUE(makeZip(zipPath, {ZipEntry{"data.bin", body}}));
    std::string damaged = readFile(zipPath);
    std::remove(zipPath.c_str());
    // "PK\x01\x02" starts the central directory record of the only entry.
    const std::size_t central = damaged.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    damaged[central + 16] ^= 0x5a;  // the entry's CRC in the central directory
    server.serve("damaged.zip", damaged);
    const struct {
        const char *name, *size;
        const char *reason;
    } cases[] = {{"missing.bin", "0", telvora::kFetchRefused},
                 {"server-error.bin", "0", telvora::kFetchRefused},
                 {"dropped.bin", "5", telvora::kFetchCut},
                 {"damaged.zip", "5", telvora::kFetchDamaged}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An old file is written first, so the test can see that a failed transfer leaves it
        // untouched.
        writeFile(dir / c.name, "old");
        const std::size_t before = server.requestCount();
        // next.txt follows each failing file to show that a failure stops the run; -1 marks a
        // failed transfer, unlike -2 for a refused list.
        EXPECT_EQ(run(std::string(c.name) + "|next.txt", std::string(c.size) + "|1", dir.path() + "|" + dir.path()), -1);
        EXPECT_EQ(report.error, std::string(c.name) + ": " + c.reason);
        EXPECT_EQ(readFile(dir / c.name), "old");
        EXPECT_EQ(server.requestCount(), before + 1) << "the file after a failure is not fetched";
        EXPECT_EQ(listFolder(dir.path()), std::vector<std::string>{c.name}) << "no temporary file is left";
        // Removing the old file keeps each case's folder listing down to its own file.
        std::remove((dir / c.name).c_str());
    }
}

// The list's size only steers the progress bar: a file of another size is taken whole.
TEST_F(DownloadRunTest, TheListedSizeIsNoConditionOfTheTransfer) {
    const std::string body = patternBytes(5000, 7);
    server.serve("other-size.bin", body);
    // "x" reads as size 0, so whether the listed size is zero, too small or too large, the whole
    // body is still taken.
    for (const char *listed : {"0", "2", "9", "x"}) {
        SCOPED_TRACE(listed);
        writeFile(dir / "other-size.bin", "old");
        EXPECT_EQ(run("other-size.bin", listed, dir.path()), 0) << report.error;
        EXPECT_EQ(readFile(dir / "other-size.bin"), body);
    }
}

TEST_F(DownloadRunTest, SlowServerIsWaitedFor) {
    const std::string body = patternBytes(6 * 1024, 3);
    server.slow("slow.bin", body, 30);
    RecordingSink sink;
    ASSERT_EQ(run("slow.bin", "6", dir.path(), &sink), 0) << report.error;
    EXPECT_EQ(readFile(dir / "slow.bin"), body);
    // Progress positions must never go backwards while the data arrives slowly.
    EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
}

TEST_F(DownloadRunTest, AddressesThatYieldNoFileFail) {
    // An unsupported scheme, a base with no scheme and local port 1 must each return -1 and write
    // nothing.
    for (const std::string base : {"gopher://127.0.0.1/", "no-scheme-here/", "http://127.0.0.1:1/"}) {
        SCOPED_TRACE(base);
        RunOptions options;
        EXPECT_EQ(telvora::runDownload(DownloadArgs{base, "a.txt", "1", dir.path()}, options), -1);
        EXPECT_TRUE(listFolder(dir.path()).empty());
    }
}

// An HTTPS server with a certificate no authority signed: the download must fail.
TEST_F(DownloadRunTest, UnverifiedCertificateIsRefused) {
    // The test skips itself when there is no openssl command, since it needs openssl both to make
    // the certificate and to run the server.
    if (system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
    const std::string key = dir / "key.pem", cert = dir / "cert.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(system(make.c_str()), 0);
    // The TLS server takes the port just after the loopback server's.
    const int port = server.port() + 1;
    const pid_t child = fork();
    if (child == 0) {
        const std::string accept = std::to_string(port);
        // The child silences its output and becomes the openssl server; _exit(127) ends it without
        // running test code if exec fails.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key", key.c_str(),
               "-www", "-quiet", static_cast<char *>(nullptr));
        _exit(127);
    }
    // A fixed 0.7 s pause gives the server time to start listening before the download begins.
    usleep(700 * 1000);
    const std::string folder = dir / "out/";
    RunOptions options;
    telvora::RunReport r;
    const int result = telvora::runDownload(
        DownloadArgs{"https://127.0.0.1:" + std::to_string(port) + "/", "index.html", "0", folder}, options, &r);
    // The server is stopped and reaped before the expectations, so it never outlives the test.
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(result, -1);
    EXPECT_NE(r.error.find(telvora::kFetchCertificate), std::string::npos) << r.error;
    // The output folder is either never made or holds nothing; listFolder gives an empty list in
    // both cases.
    EXPECT_TRUE(listFolder(folder).empty());
}

}  // namespace
