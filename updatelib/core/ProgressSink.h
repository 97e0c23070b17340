// What a download run shows: the status line, the file line and the progress bar. The window
// module implements it; the run without a window passes none.
#pragma once

#include <cstdint>
#include <string>

namespace telvora {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void status(const std::string &text) = 0;
    virtual void fileLine(const std::string &text) = 0;
    virtual void range(std::int64_t maximum) = 0;
    virtual void position(std::int64_t value) = 0;
};

}  // namespace telvora
