/*
 * Runs bucket recovery on two clocks: a callback timer while the app is open, and the cycle's
 * start stamp in the record for the time it was closed. SetSources must come before OnInit, which
 * repairs the settings and the record and then calls CheckRecover. A spent bucket, a larger
 * capacity and a finished cycle end in CheckPaintBucketRecover, which starts a countdown unless
 * one runs or the buckets are full. isTriggerPBRecover marks a running countdown, and
 * mayLeftRecoverTime carries the rest of a broken cycle into the next one.
 */
#include "player/EconomyMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "player/CommonRecord.h"
#include "player/EconomyRanges.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameTool.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
// A function-local static is built at first use, so the sources can be set before an instance
// exists.
EconomyMgr::Sources& CurrentSources()
{
    static EconomyMgr::Sources sources;
    return sources;
}

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp(value, kInt32Min, kInt32Max));
}

// Held buckets never go below zero nor past the room left for advert rewards.
int32_t HeldBuckets(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, EconomyRanges::kMaxHeldBuckets));
}

// Two-digit minutes and seconds; hours are not shown and fractions of a second are cut off.
std::string MinutesSeconds(double seconds)
{
    // Rounded to the millisecond before the cut, so that 59.9996 shows as 01:00, while 299.4 shows
    // as 04:59.
    int64_t millis = std::llround(std::fabs(seconds) * 1000.0);
    int64_t wholeSeconds = millis / 1000;
    return fmt::format("{:02}:{:02}", wholeSeconds / 60 % 60, wholeSeconds % 60);
}

std::string DateTimeText(const LocalDateTime& t)
{
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

// Days appear only from 24 hours on and the fraction only when it is not zero: 93,784.5 seconds
// give 1.02:03:04.500000.
std::string SpanText(double seconds)
{
    int64_t micros = std::llround(std::fabs(seconds) * 1e6);
    int64_t whole = micros / 1'000'000;
    std::string text = seconds < 0 ? "-" : "";
    if (whole >= 86'400)
        text += fmt::format("{}.", whole / 86'400);
    text += fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    if (micros % 1'000'000 != 0)
        text += fmt::format(".{:06}", micros % 1'000'000);
    return text;
}

bool ParseUnixSeconds(std::string_view text, int64_t& out)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus. It may also write `out` before the end check
    // fails, as for "12ab", so callers must look at the result first.
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// An older build's local stamp as UTC seconds; texts that are no stamp stay as they are.
bool ReadOlderStamp(std::string& text)
{
    int64_t stamp = 0;
    // Zero stands for no stamp, not for a moment; shifting it by the time zone would turn it into
    // one.
    if (!ParseUnixSeconds(text, stamp) || stamp == 0)
        return false;
    text = std::to_string(GameTool::LocalStampToUtc(stamp));
    return true;
}
} // namespace

void EconomyMgr::SetSources(Sources sources)
{
    CurrentSources() = std::move(sources);
}

void EconomyMgr::OnInit()
{
    const Sources& sources = CurrentSources();
    if (!sources.settings)
    {
        // Touched before the boot gave it its sources: the boot's economy step starts it.
        _IsSingletonInit = false;
        return;
    }
    // The order from here on matters: the record's ranges come from the repaired settings, and
    // older stamps must be in UTC before CheckRecover measures the time away.
    global = EconomyRanges::Sane(sources.settings(), "the global configuration row");
    PBRecoverSecond = global.bucket_recovery_time;
    userData_ = sources.userData ? sources.userData() : nullptr;
    // Without player data the record pointer stays null: the bucket and star counts read zero, and
    // changes return early.
    if (!userData_)
        return;
    m_economyRecord = &userData_->GetEconomyReocrd();
    EconomyRanges::RepairRecord(*m_economyRecord, global);
    ReadOlderStamps();
    CheckRecover();
}

// Records saved by this build carry its version; without one they come from a build that
// stamped the local wall clock. The marker is set here, after the stamps are read, so both reach
// the store in the same save.
void EconomyMgr::ReadOlderStamps()
{
    CommonRecord& common = userData_->GetCommonRecord();
    if (common.versionName)
        return;
    std::optional<std::string>& cycleStart = m_economyRecord->PBTriggerRecoverUnixTime;
    const bool cycleRead = cycleStart && ReadOlderStamp(*cycleStart);
    // The call stands left of the `||` and cycleRead is already computed, so neither stamp misses
    // its conversion through short-circuiting.
    if (ReadOlderStamp(common.offLineUnixTime) || cycleRead)
        Log::Info("time stamps of an older build read as local time");
    common.versionName = Application::version();
}

void EconomyMgr::OnDestroy()
{
    // The countdown calls back into this component; it must not outlive it.
    CallbackTimer::Cancel(PBRecoverTimer);
    SceneSingleton<EconomyMgr>::OnDestroy();
}

int32_t EconomyMgr::GetPaintBucketNum() const
{
    return m_economyRecord ? m_economyRecord->PaintBucket : 0;
}

bool EconomyMgr::CanPaint() const
{
    return m_economyRecord && m_economyRecord->PaintBucket > 0;
}

void EconomyMgr::ConsumePaintBucket()
{
    if (!m_economyRecord || m_economyRecord->PaintBucket <= 0)
        return;
    m_economyRecord->PaintBucket -= 1;
    GameResponse::OnPaintBucketChange.Invoke();
    // Held buckets can exceed the capacity through adverts: with 12 held of 10, spending one
    // leaves 11, still full, so no countdown starts. Below the capacity, the event after this is
    // sent at every spend, not just the first.
    CheckPaintBucketRecover();
    if (!IsPaintBucketFull())
        GameResponse::OnPaintBucketNotFull.Invoke();
}

void EconomyMgr::AddPaintBucket(int32_t num, EconomyPath path)
{
    if (!m_economyRecord)
        return;
    int32_t& buckets = m_economyRecord->PaintBucket;
    // Advert buckets may pass the capacity up to kMaxHeldBuckets, while buckets from time stop at
    // it. With 9 held of 10, three more make 12 from an advert, if that maximum allows it, but 10
    // from time.
    if (path == EconomyPath::Ad)
        buckets = HeldBuckets(int64_t(buckets) + num);
    else if (!IsPaintBucketFull())
    {
        buckets = HeldBuckets(int64_t(buckets) + num);
        if (IsPaintBucketFull())
            buckets = GetUperBucketLimit();
    }
    if (IsPaintBucketFull())
    {
        GameResponse::OnPaintBucketFull.Invoke();
        if (PBRecoverTimer)
        {
            // The flag has to fall together with the timer; left up, it would make
            // CheckPaintBucketRecover return early and no later spend could start a countdown.
            CallbackTimer::Cancel(PBRecoverTimer);
            isTriggerPBRecover = false;
        }
    }
    GameResponse::OnPaintBucketChange.Invoke();
}

void EconomyMgr::GetBucketLimit(int32_t count)
{
    if (!m_economyRecord)
        return;
    // A negative count adds nothing, and a sum past the maximum is cut to it; both are logged.
    // With 5 extra, a maximum of 8 and a count of 4, the sum is 9 and 8 is stored.
    const int64_t wanted = int64_t(m_economyRecord->LimitBucket) + std::max(count, 0);
    const int32_t most = EconomyRanges::MaxLimitBucket(global);
    if (count < 0 || wanted > most)
        Log::Error("the capacity cannot grow by {0}; it stays within {1}", count,
                   EconomyRanges::kMaxCapacity);
    m_economyRecord->LimitBucket = static_cast<int32_t>(std::min<int64_t>(wanted, most));
    // The larger capacity may mean that the buckets are no longer full, so recovery may have to
    // start.
    CheckPaintBucketRecover();
}

int32_t EconomyMgr::GetUperBucketLimit() const
{
    int64_t limitBucket = m_economyRecord ? m_economyRecord->LimitBucket : 0;
    return ClampToInt32(int64_t(global.BaseCapacity()) + limitBucket);
}

bool EconomyMgr::IsPaintBucketFull() const
{
    return GetPaintBucketNum() >= GetUperBucketLimit();
}

int32_t EconomyMgr::GetPBRecoverNum() const
{
    return global.BucketsPerCycle();
}

int32_t EconomyMgr::GetAdBucket() const
{
    return global.AdvertBuckets();
}

int32_t EconomyMgr::GetAdStar() const
{
    return global.AdvertStars();
}

int64_t EconomyMgr::GetPBFullUnixTime_seconds() const
{
    int64_t missing = int64_t(GetUperBucketLimit()) - GetPaintBucketNum();
    if (missing <= 0)
        return 0;
    // Only the seconds are rounded up, not the cycles: 5 missing buckets at 2 per cycle of 300
    // seconds give 750. Time already run in the current cycle is not taken off.
    float wait = std::ceil(static_cast<float>(missing) / static_cast<float>(GetPBRecoverNum()) *
                           static_cast<float>(PBRecoverSecond));
    // `!(wait > 0)` also catches NaN, and the upper bound keeps the cast to int64_t defined. The
    // fallback is the length of one cycle.
    if (!(wait > 0) || !std::isfinite(wait) || wait > float(std::numeric_limits<int64_t>::max() / 2))
    {
        Log::Error("获取颜料桶Full的事件出错");
        return PBRecoverSecond;
    }
    return static_cast<int64_t>(wait);
}

std::string EconomyMgr::GetPBFullUnixTime() const
{
    int64_t wait = GetPBFullUnixTime_seconds();
    if (wait == 0)
        return "0";
    return std::to_string(GameTool::GetCurrentTimeUnix() + wait);
}

void EconomyMgr::CheckRecover()
{
    if (!userData_)
        return;
    Log::Info("计算游戏的离线时间");
    // Called for its log lines; the result is not used.
    CaculateElapsedTime(userData_->GetOffLineUnixTime());
    // The credit for the time away comes first, because it may set mayLeftRecoverTime, which the
    // next call uses to resume the broken cycle.
    CheckPaintBucketOffLineRevenu();
    CheckPaintBucketRecover();
    if (IsPaintBucketFull())
        GameResponse::OnPaintBucketFull.Invoke();
}

// Credits the whole cycles that passed since the running cycle started and keeps what is left
// of the broken one for the next countdown.
void EconomyMgr::CheckPaintBucketOffLineRevenu()
{
    if (!m_economyRecord || !m_economyRecord->IsRunningPBTrigger())
        return;
    Log::Info("计算颜料桶的离线时间");
    double elapsed = CaculateElapsedTime(m_economyRecord->PBTriggerRecoverUnixTime.value_or(""));
    // With 300-second cycles of 2 buckets, 700 seconds away are 2 whole cycles and 4 buckets. The
    // remaining 100 seconds count towards the next cycle, so its countdown is 300 - 100 = 200.
    double cycles = std::trunc(elapsed / PBRecoverSecond);
    // A start stamp ahead of the clock gives negative cycles; the lower bound keeps them from
    // taking buckets away.
    double gained = std::max(0.0, cycles * GetPBRecoverNum());
    int32_t n = static_cast<int32_t>(std::min(gained, double(kInt32Max)));
    Log::Info("此次离线获得的颜料桶数量是-->{0}", n);
    AddPaintBucket(n, EconomyPath::Time);
    if (!IsPaintBucketFull())
    {
        // Clamped first, because casting a double outside the int64_t range is undefined.
        auto whole = static_cast<int64_t>(std::clamp(elapsed, -9.0e18, 9.0e18));
        mayLeftRecoverTime = PBRecoverSecond - whole % PBRecoverSecond;
    }
}

void EconomyMgr::CheckPaintBucketRecover()
{
    if (!m_economyRecord || isTriggerPBRecover || IsPaintBucketFull())
        return;
    int64_t now = GameTool::GetCurrentTimeUnix();
    // No broken cycle to resume, so a full one starts and is stamped with the present time.
    if (mayLeftRecoverTime <= 0)
    {
        m_economyRecord->SetPBTriggerRecoverUnixTime(std::to_string(now));
        TriggerPaintBucketRecover(PBRecoverSecond);
        return;
    }
    // The stamp is set back to where the broken cycle would have begun, so that the part already
    // waited still counts after another restart. With 200 of 300 seconds left, that is 100 seconds
    // ago.
    int64_t virtualStart = now - (PBRecoverSecond - mayLeftRecoverTime);
    TriggerPaintBucketRecover(mayLeftRecoverTime);
    // Used up here; the cycle after this one must run its full length.
    mayLeftRecoverTime = 0;
    m_economyRecord->SetPBTriggerRecoverUnixTime(std::to_string(virtualStart));
}

void EconomyMgr::TriggerPaintBucketRecover(int64_t triggetTime)
{
    if (isTriggerPBRecover)
        return;
    isTriggerPBRecover = true;
    GameResponse::OnPaintBucketRecoverOpen.Invoke(MinutesSeconds(double(triggetTime)));
    oneSecond_ = 0;
    PBRecoverTimer = CallbackTimer::Register(
        static_cast<float>(triggetTime), [this] { OnRecoverComplete(); },
        [this, triggetTime](float elapsed) { OnRecoverUpdate(triggetTime, elapsed); }, false, true);
}

// The accumulator adds the elapsed time itself, so updates come more often as the cycle goes on;
// the HUD shows the remaining time either way.
void EconomyMgr::OnRecoverUpdate(int64_t triggetTime, float elapsed)
{
    oneSecond_ += elapsed;
    if (oneSecond_ < 1)
        return;
    oneSecond_ -= 1;
    GameResponse::OnPaintBucketRecoverTimeUpdate.Invoke(MinutesSeconds(double(triggetTime) - elapsed));
}

void EconomyMgr::OnRecoverComplete()
{
    AddPaintBucket(GetPBRecoverNum(), EconomyPath::Time);
    // The flag must be down before the check at the end, which would otherwise return early. That
    // check stamps the next cycle; if the buckets are full, the "0" stays.
    isTriggerPBRecover = false;
    if (m_economyRecord)
        m_economyRecord->SetPBTriggerRecoverUnixTime("0");
    CheckPaintBucketRecover();
}

void EconomyMgr::CancelTimer()
{
    if (!isTriggerPBRecover)
        return;
    CancelPaintBucketRecover();
    Log::Info("取消了颜料桶的计时器");
}

// The start stamp in the record is left alone, so a later CheckRecover can still measure the cycle
// from its beginning.
void EconomyMgr::CancelPaintBucketRecover()
{
    CallbackTimer::Cancel(PBRecoverTimer);
    isTriggerPBRecover = false;
}

double EconomyMgr::CaculateElapsedTime(const std::string& unixTimeStr)
{
    int64_t stamp = 0;
    if (!ParseUnixSeconds(unixTimeStr, stamp))
        return 0;
    double now = GameTool::CurrentUnixSeconds();
    // A stamp of 0 counts as now, giving zero elapsed seconds instead of the decades since 1970. A
    // stamp ahead of the clock gives a negative result.
    double reference = stamp == 0 ? now : static_cast<double>(stamp);
    Log::Info("上次时间戳的记录-->" +
              DateTimeText(GameTool::ToLocalDateTime(stamp == 0 ? int64_t(now) : stamp)));
    double elapsed = now - reference;
    Log::Info("距离上次已经过了-->{0}", SpanText(elapsed));
    return elapsed;
}

int32_t EconomyMgr::StartPoint() const
{
    return m_economyRecord ? m_economyRecord->CurrentStarPoint() : 0;
}

int32_t EconomyMgr::StarPoint_Map(const std::string& id)
{
    return m_economyRecord ? m_economyRecord->GetStartPoint_Map(id) : 0;
}

void EconomyMgr::AddStartPoint()
{
    if (m_economyRecord)
        m_economyRecord->CurrentStarPoint(m_economyRecord->CurrentStarPoint() + 1);
}

void EconomyMgr::AddStartPoint_Map(const std::string& id)
{
    if (m_economyRecord)
        m_economyRecord->SetStarPoint_Map(id, m_economyRecord->GetStartPoint_Map(id) + 1);
}

// Hands `count` on as it is, where the two methods above read the current value and add one.
void EconomyMgr::AddStartPoint_SamllMap(const std::string& id, int32_t count)
{
    if (m_economyRecord)
        m_economyRecord->SetStarPoint_SmallMap(id, count);
}
