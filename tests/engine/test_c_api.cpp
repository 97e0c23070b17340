/*
 * Drives the engine's exported C functions against a minimal data set that is written into a fresh
 * temporary folder for each test. The fixture writes the folder and pre-fills the output buffer
 * with 'Z'. Each test starts the engine on that folder, waits until it is ready, and then calls
 * ParseAddress, cmdAddSrch and about, reading any shown message back through Messages. Some tests
 * delete one data file before the start, to show which files only make init fail and which also
 * keep the engine from becoming ready.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "ApiHelpers.h"
#include "TestFixtures.h"

using testfx::cp949;
using testfx::Messages;

namespace {

const char *const kNotLoaded = "주소 DB 데이터가\n정상적으로 로드되지 않았습니다. \n잠시 기다려 주십시오...";

class EngineApi : public ::testing::Test {
protected:
    testfx::TempDir dir;
    std::vector<char> out = std::vector<char>(KESTRION_SEARCH_BUFFER_SIZE, 'Z');
    // Members are initialised in declaration order, so dir exists before writeDataSet uses its
    // path. zipDb keeps the folder it returns, where the tests delete files.
    std::string zipDb = testfx::writeDataSet(dir.path(), testfx::buildMinimalData);
};

}  // namespace

TEST_F(EngineApi, BoundaryCasesOnLoadedData) {
    ASSERT_EQ(testfx::startEngine(dir.path()), 0);
    ASSERT_TRUE(testfx::waitUntilReady());

    int type = 77;
    std::strcpy(out.data(), "keep");
    EXPECT_EQ(Kestrion_ParseAddress(cp949("서").c_str(), out.data(), &type), 9);
    EXPECT_EQ(Kestrion_ParseAddress(nullptr, out.data(), &type), 9);
    EXPECT_STREQ(out.data(), "keep");
    EXPECT_EQ(type, 77);

    // Longer than the parser's 511-unit buffer: rejected, nothing overflows.
    const std::string longAddress = cp949("서울특별시 " + std::string(600, 'x'));
    // 600 'x' after the city name make the address longer than that buffer. The call returns 1,
    // empties out and sets type to -1, whereas result 9 left both untouched.
    EXPECT_EQ(Kestrion_ParseAddress(longAddress.c_str(), out.data(), &type), 1);
    EXPECT_STREQ(out.data(), "");
    EXPECT_EQ(type, -1);

    // Every one of types 0, 5, 9 and -3 returns 0 with the output emptied, rather than the -1 of a
    // not-ready engine.
    for (int refused : {0, 5, 9, -3}) {
        std::strcpy(out.data(), "keep");
        EXPECT_EQ(Kestrion_cmdAddSrch(refused, "a", "b", "c", "d", 0, 0, 0, out.data()), 0) << refused;
        EXPECT_STREQ(out.data(), "") << refused;
    }
    EXPECT_EQ(Kestrion_about(), 0);
    ASSERT_EQ(Messages::texts.size(), 1u);
    EXPECT_EQ(Messages::captions[0], "LibKestrionPost");
    EXPECT_EQ(Messages::texts[0], "LibKestrionPost DLL 입니다. 1.0 Beta");
}

TEST_F(EngineApi, MissingBuildingListKeepsTheEngineNotReady) {
    std::filesystem::remove(zipDb + "/AddressListDataGR.bin");
    EXPECT_EQ(testfx::startEngine(dir.path()), -1);
    EXPECT_FALSE(testfx::waitUntilReady(1.0));

    Messages::clear();
    std::strcpy(out.data(), "keep");
    EXPECT_EQ(Kestrion_cmdAddSrch(4, "a", "b", "c", "d", 0, 0, 0, out.data()), -1);
    ASSERT_EQ(Messages::texts.size(), 1u);
    EXPECT_EQ(Messages::captions[0], "LibKestrionPost");
    EXPECT_EQ(Messages::texts[0], kNotLoaded);

    int type = 77;
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Kestrion_ParseAddress(cp949("서울 종로구 세종로 1").c_str(), out.data(), &type), -1);
    // A not-ready ParseAddress spends at least 450 ms before returning -1, and it leaves out and
    // type untouched.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(450));
    EXPECT_STREQ(out.data(), "keep");
    EXPECT_EQ(type, 77);
}

// Without the PO tree, init still reports -1, but unlike the missing GR list the engine becomes
// ready anyway.
TEST_F(EngineApi, MissingBoxTreeFailsInitYetBecomesReady) {
    std::filesystem::remove(zipDb + "/AddressTreeDataPO.bin");
    EXPECT_EQ(testfx::startEngine(dir.path()), -1);
    EXPECT_TRUE(testfx::waitUntilReady());
}

TEST_F(EngineApi, MissingMapOrMiniFileFailsInitOnly) {
    for (const char *file : {"AddressMapDataBCD.bin", "AddressTreeDataRDMini.bin"}) {
        testfx::TempDir other;
        std::string folder = testfx::writeDataSet(other.path(), testfx::buildMinimalData);
        std::filesystem::remove(folder + "/" + file);
        EXPECT_EQ(testfx::startEngine(other.path()), -1) << file;
        EXPECT_TRUE(testfx::waitUntilReady()) << file;
    }
}
