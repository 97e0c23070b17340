// Many callers while the nine load threads run, and a reload in the middle: run under
// ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ApiHelpers.h"
#include "TestFixtures.h"

using testfx::u16;

namespace {

// Adds 40 districts of 500 entries each to both trees and to the list, 40 × 500 × 3 = 60,000
// additions beyond the minimal data. This makes loading take long enough for the callers to
// overlap it.
void buildWideData(testfx::DataSet &data) {
    testfx::buildMinimalData(data);
    for (int d = 0; d < 40; ++d) {
        std::u16string district = u16("구") + std::u16string(1, static_cast<char16_t>(u'가' + d));
        for (int n = 1; n <= 500; ++n) {
            data.treeLN.treeAdd({u16("경기도"), district, u16("동")}, 10000 + d, n * 10000, 0, 3, 0, 0);
            data.treeRD.treeAdd({u16("경기도"), district, u16("로")}, 10000 + d, n * 10000, 0, 3, 0, 0);
            data.listLN.add((u16("경기도 ") + district).c_str(), 10000 + d, n * 10000, 0, 3, 1);
        }
    }
}

}  // namespace

TEST(EngineConcurrency, CallersDuringLoadAndReloadSeeNotReadyOrAnswers) {
    testfx::TempDir dir;
    testfx::writeDataSet(dir.path(), buildWideData);
    ASSERT_EQ(testfx::startEngine(dir.path()), 0);

    std::atomic<bool> done{false};
    std::atomic<int> notReady{0}, answered{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 6; ++t) {
        // Even threads call cmdAddSrch with type t % 5, which is 0, 2 and 4 for t = 0, 2, 4; odd
        // threads call ParseAddress. Every result is counted atomically, either as not ready (-1)
        // or as answered.
        callers.emplace_back([&, t] {
            std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
            const std::string address = testfx::cp949("경기도 구가 동 " + std::to_string(t + 1));
            while (!done) {
                int type = 0;
                int rc = (t % 2 == 0) ? Kestrion_cmdAddSrch(t % 5, "a", "b", "c", "d", 0, 0, 0, out.data())
                                      : Kestrion_ParseAddress(address.c_str(), out.data(), &type);
                (rc == -1 ? notReady : answered)++;
            }
        });
    }
    ASSERT_TRUE(testfx::waitUntilReady());
    // A second Kestrion_init while the callers keep calling is the reload, and readiness must come
    // back afterwards.
    EXPECT_EQ(Kestrion_init(), 0);  // reload while the callers run
    ASSERT_TRUE(testfx::waitUntilReady());
    while (answered < 50) std::this_thread::yield();
    done = true;
    for (auto &c : callers) c.join();
    EXPECT_GT(answered.load(), 0);
}
