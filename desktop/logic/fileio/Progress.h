// Progress of a long file job, shown by the window (a progress bar) and ignored elsewhere.
#pragma once

namespace fileio {

class Progress {
public:
    virtual ~Progress() = default;
    // 0..100; the window also lets pending events run here so that it repaints.
    virtual void setPercent(int percent) = 0;
};

}  // namespace fileio
