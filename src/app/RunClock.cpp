/*
 * Chooses between the system clock and one stepped by hand, depending on whether the options hold
 * a fixed step.
 */
#include "app/RunClock.h"

namespace
{
ManualClock SteppedClock(const SystemClock& system, const std::optional<int64_t>& startTime)
{
    // The offset is looked up for the start second itself. A start time of 100 becomes 100,000,000
    // microseconds.
    const int64_t startSeconds = startTime.value_or(system.UtcSeconds());
    return ManualClock(startTime ? *startTime * 1'000'000 : system.UtcMicros(),
                       system.LocalOffsetSeconds(startSeconds));
}
} // namespace

RunClock::RunClock(const LaunchOptions& options)
    : stepped_(SteppedClock(system_, options.startTime)), fixedDt_(options.fixedDt)
{
}

Clock& RunClock::Get()
{
    if (fixedDt_)
        return stepped_;
    return system_;
}

void RunClock::Advance()
{
    if (fixedDt_)
        stepped_.Advance(*fixedDt_);
}
