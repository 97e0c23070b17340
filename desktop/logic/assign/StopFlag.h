// The program-wide stop flag of a run: 0 while it may go on, 1 when it must stop or has ended.
// The progress window's "중지" sets it; a worker reads it before each row or record.
#pragma once

#include <atomic>

namespace assign {

inline std::atomic<int> StopRequested{1};

}  // namespace assign
