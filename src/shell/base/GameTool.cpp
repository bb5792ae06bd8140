#include "shell/base/GameTool.h"

#include "engine/core/Engine.h"

#include <chrono>

namespace
{
const Clock& CurrentClock()
{
    static SystemClock fallback;
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetClock() : fallback;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
} // namespace

int64_t GameTool::GetTargetTimeUnix(const LocalDateTime& t)
{
    using namespace std::chrono;
    sys_days days = year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
    int64_t micros = int64_t(days.time_since_epoch().count()) * 86'400'000'000LL +
                     ((int64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 1'000'000LL + t.microsecond;
    // Truncated toward zero, so a time before 1970 rounds up to the whole second.
    return micros / 1'000'000;
}

LocalDateTime GameTool::GetUnixDateTime(int64_t unix)
{
    using namespace std::chrono;
    int64_t dayCount = FloorDiv(unix, 86'400);
    int64_t rest = unix - dayCount * 86'400;
    year_month_day ymd{sys_days{days{dayCount}}};
    LocalDateTime t;
    t.year = int(ymd.year());
    t.month = int(unsigned(ymd.month()));
    t.day = int(unsigned(ymd.day()));
    t.hour = int(rest / 3600);
    t.minute = int(rest % 3600 / 60);
    t.second = int(rest % 60);
    return t;
}

LocalDateTime GameTool::Now()
{
    const Clock& clock = CurrentClock();
    int64_t utcMicros = clock.UtcMicros();
    int64_t utcSeconds = FloorDiv(utcMicros, 1'000'000);
    int64_t localMicros = utcMicros + clock.LocalOffsetSeconds(utcSeconds) * 1'000'000;
    int64_t localSeconds = FloorDiv(localMicros, 1'000'000);
    LocalDateTime t = GetUnixDateTime(localSeconds);
    t.microsecond = int(localMicros - localSeconds * 1'000'000);
    return t;
}

int64_t GameTool::GetCurrentTimeUnix()
{
    return CurrentClock().UtcSeconds();
}

double GameTool::CurrentUnixSeconds()
{
    return static_cast<double>(CurrentClock().UtcMicros()) / 1e6;
}

LocalDateTime GameTool::ToLocalDateTime(int64_t utcUnix)
{
    return GetUnixDateTime(utcUnix + CurrentClock().LocalOffsetSeconds(utcUnix));
}

int64_t GameTool::LocalStampToUtc(int64_t localUnix)
{
    // The offset is looked up at the UTC second the stamp would be, so that a stamp from the
    // other side of a daylight-saving change gets the offset of its own season.
    const Clock& clock = CurrentClock();
    int64_t guess = localUnix - clock.LocalOffsetSeconds(localUnix);
    return localUnix - clock.LocalOffsetSeconds(guess);
}
