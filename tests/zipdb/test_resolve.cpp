// The official written forms of addresses resolve, through the engine's C interface, to the
// postcodes of the sources they were built from.
#include <gtest/gtest.h>

#include "ApiHelpers.h"
#include "LibKestrionPost.h"
#include "ZipdbTestSupport.h"

using namespace zipfx;

namespace {

// Lookups go through the running engine, so the build must succeed and the engine must start and
// report ready first; each assertion stops the test at the step that failed.
TEST(ZipdbResolve, OfficialFormsResolveToTheSourcePostcodes) {
    testfx::TempDir dir;
    writeSampleSources(dir.file("src"));
    RunResult r = build(dir.file("out"), {dir.file("src")});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(testfx::startEngine(dir.file("out")), 0);
    ASSERT_TRUE(testfx::waitUntilReady());
    const struct {
        const char *address, *postCode;
        int type;
    } cases[] = {
        {"서울특별시 강남구 테헤란로 123", "06234", 1},
        {"서울특별시 강남구 테헤란로 지하 125", "06235", 1},
        {"서울특별시 강남구 테헤란로 203", "06236", 1},  // odd range 201-299
        {"서울특별시 강남구 테헤란로 한국빌딩", "06234", 1},
        {"서울특별시 강남구 역삼동 735-3", "06234", 0},
        {"서울특별시 강남구 역삼동 산 735", "06235", 0},
        {"서울특별시 강남구 역삼동 산50", "06237", 0},
        {"서울특별시 강남구 역삼1동 735-3", "06234", 0},
        {"서울특별시 강남구 역삼동 한국타워", "06234", 0},  // the bulk-delivery name as synonym
        {"세종특별자치시 한누리대로 2130", "30151", 1},
        {"세종특별자치시 어진동 555", "30151", 0},
        {"강원도 춘천시 신북읍 천전리 45-2", "24239", 0},
        {"강원특별자치도 춘천시 신북읍 신샘밭로 10", "24239", 1},
        {"서울특별시 종로구 광화문우체국사서함 50", "03154", 2},
    };
    for (const auto &c : cases) {
        char out[1024] = {};
        // Starting type at -9, a value no case expects, makes a call that never writes it fail the
        // type check instead of passing by chance.
        int type = -9;
        int rc = Kestrion_ParseAddress(testfx::cp949(c.address).c_str(), out, &type);
        EXPECT_EQ(rc, 0) << c.address;
        EXPECT_STREQ(out, c.postCode) << c.address;
        EXPECT_EQ(type, c.type) << c.address;
    }
    char out[1024] = {};
    int type = 0;
    // Only the return code is checked: the odd number 203 on the same road resolves above, while
    // 202 must give 3, and no postcode is compared.
    EXPECT_EQ(Kestrion_ParseAddress(testfx::cp949("서울특별시 강남구 테헤란로 202").c_str(), out, &type), 3)
        << "an even number lies outside the odd range";
}

}  // namespace
