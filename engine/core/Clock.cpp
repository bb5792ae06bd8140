/*
 * Reads wall and monotonic time from the system, or moves both by hand in the manual clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

int64_t Clock::LocalOffsetSeconds(int64_t utcSeconds) const
{
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

int64_t Clock::UtcSeconds() const
{
    int64_t us = UtcMicros();
    // Rounds down on both sides of 1970, where plain division would round towards zero: -1
    // microsecond gives -(1'000'000 / 1'000'000) = -1, not 0.
    return us >= 0 ? us / 1'000'000 : -((-us + 999'999) / 1'000'000);
}

int64_t SystemClock::UtcMicros() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::MonotonicSeconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::Advance(double seconds)
{
    monotonic_ += seconds;
    utcMicros_ += static_cast<int64_t>(std::llround(seconds * 1e6));
}
