#pragma once
// The clock a run is driven by. With a fixed step every clock moves by exactly the step per
// frame from the real start, or from the start time asked for, so a run repeats; otherwise it is
// the system's.
#include "engine/core/Clock.h"
#include "shell/base/LaunchOptions.h"

#include <optional>

class RunClock
{
public:
    explicit RunClock(const LaunchOptions& options);

    Clock& Get();
    // One frame's step, with a fixed step only.
    void Advance();

private:
    SystemClock system_;
    ManualClock stepped_;
    std::optional<double> fixedDt_;
};
