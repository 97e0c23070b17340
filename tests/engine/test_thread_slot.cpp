/*
 * Runs a worker through a ThreadSlot twice. The first worker loops until stopRequested and must be
 * stopped; the second returns at once. The test checks that stop ends both, that the slot can be
 * started again and that it refuses a null function.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "GlobalLib.h"

namespace {
std::atomic<int> g_steps{0};

void countUntilStopped(ThreadSlot *slot) {
    while (!slot->stopRequested()) {
        ++g_steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
void finishAtOnce(ThreadSlot *) { ++g_steps; }
}  // namespace

TEST(ThreadSlot, StopEndsAWorkerCooperativelyAndReturnsAtOnceForAnEndedOne) {
    ThreadSlot slot;
    int owner = 0;
    ASSERT_TRUE(slot.start(&countUntilStopped, &owner, "counter", 1));
    EXPECT_EQ(slot.owner(), &owner);
    while (g_steps.load() == 0) std::this_thread::yield();
    // The wait above for a first step means the worker is running when stop is asked for, and
    // stop(false) must end a loop that only quits on stopRequested.
    EXPECT_TRUE(slot.stop(false));
    EXPECT_FALSE(slot.running());

    g_steps = 0;
    ASSERT_TRUE(slot.start(&finishAtOnce, &owner, nullptr, 1));  // the slot is reused
    slot.wait();
    EXPECT_TRUE(slot.stop(true));
    EXPECT_EQ(g_steps.load(), 1);
    EXPECT_FALSE(slot.start(nullptr, &owner, nullptr, 1));
}
