// The stop request of one run (an assignment, a clean-up, the delivery codes, a bulk run). The
// run owns it; its progress window sets it ("중지"); its worker reads it before each row or
// record. Safe to set and read from any thread.
#pragma once

#include <atomic>

class StopToken {
public:
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
    // For a run object that runs again: the next run starts without a stop request.
    void clear() { stop_.store(false, std::memory_order_relaxed); }

private:
    std::atomic<bool> stop_{false};
};
