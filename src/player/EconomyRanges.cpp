/*
 * Holds the economy's figures within their ranges through one table, kFigures, which pairs each
 * test with the fields to reset. Sane walks the table and repairs the settings, while Problems
 * only reports. ReadInitConfig uses both: it repairs the row, lays the text's numbers over it and
 * refuses them if a problem remains. RepairRecord does the same service for the player's saved
 * counts, with limits derived from settings that should have been through Sane first.
 */
#include "player/EconomyRanges.h"

#include "engine/core/Log.h"
#include "player/EconomyRecord.h"

#include <fmt/format.h>

#include <cmath>

namespace EconomyRanges
{
namespace
{
using Problem = std::optional<std::string>;

// Both bounds belong to the range; no value means no problem.
Problem OutOf(std::string_view name, int64_t value, int64_t min, int64_t max)
{
    if (value >= min && value <= max)
        return std::nullopt;
    return fmt::format("{} {} is outside {}…{}", name, value, min, max);
}

Problem FactorOutOf(std::string_view name, float value)
{
    if (std::isfinite(value) && value >= 0 && value <= kMaxFactor)
        return std::nullopt;
    return fmt::format("{} {} is outside 0…{}", name, value, kMaxFactor);
}

// One figure: how to find it out of range and which fields go back to their defaults then.
// Later figures depend on earlier ones (buckets per cycle on the capacity), so order matters.
struct Figure
{
    // Plain function pointers suffice, because the lambdas in the table capture nothing.
    Problem (*problem)(const EconomySettings&);
    void (*reset)(EconomySettings&, const EconomySettings& defaults);
};

// The two factors stand first, so that during a repair the derived figures below are tested with
// factors already in range.
const Figure kFigures[] = {
    {[](const EconomySettings& s) { return FactorOutOf("upperlimit_increase", s.upperlimit_increase); },
     [](EconomySettings& s, const EconomySettings& d) { s.upperlimit_increase = d.upperlimit_increase; }},
    {[](const EconomySettings& s) { return FactorOutOf("ad_reward_increase", s.ad_reward_increase); },
     [](EconomySettings& s, const EconomySettings& d) { s.ad_reward_increase = d.ad_reward_increase; }},
    {[](const EconomySettings& s)
     {
         if (Problem p = OutOf("bucket_upperlimit", s.bucket_upperlimit, 1, kMaxCapacity))
             return p;
         return OutOf("the capacity", s.BaseCapacity(), 1, kMaxCapacity);
     },
     [](EconomySettings& s, const EconomySettings& d)
     {
         // A capacity out of range does not tell which of the two fields caused it, so both go
         // back.
         s.bucket_upperlimit = d.bucket_upperlimit;
         s.upperlimit_increase = d.upperlimit_increase;
     }},
    {[](const EconomySettings& s)
     { return OutOf("bucket_recovery_time", s.bucket_recovery_time, 1, kMaxCycleSeconds); },
     [](EconomySettings& s, const EconomySettings& d) { s.bucket_recovery_time = d.bucket_recovery_time; }},
    {[](const EconomySettings& s)
     { return OutOf("the buckets per cycle", s.BucketsPerCycle(), 1, s.BaseCapacity()); },
     [](EconomySettings& s, const EconomySettings& d)
     {
         // Both fields go back here too. The upper bound in the test is the capacity settled by an
         // earlier entry, so one cycle cannot bring more than the base capacity holds.
         s.bucket_recovery_num = d.bucket_recovery_num;
         s.ad_reward_increase = d.ad_reward_increase;
     }},
    {[](const EconomySettings& s) { return OutOf("the advert buckets", s.AdvertBuckets(), 0, kMaxCapacity); },
     [](EconomySettings& s, const EconomySettings& d) { s.ad_buckets = d.ad_buckets; }},
    {[](const EconomySettings& s) { return OutOf("the advert stars", s.AdvertStars(), 0, kMaxAdvertStars); },
     [](EconomySettings& s, const EconomySettings& d) { s.ad_start = d.ad_start; }},
};

// Each figure out of range back to its default, in the figures' order; `onProblem` hears each.
template <typename OnProblem>
EconomySettings Repaired(EconomySettings settings, OnProblem onProblem)
{
    const EconomySettings defaults;
    for (const Figure& figure : kFigures)
    {
        // Each test sees the resets made before it: if a capacity of 0 has gone back to its
        // default, the buckets per cycle are measured against that default.
        if (Problem p = figure.problem(settings))
        {
            onProblem(*p);
            figure.reset(settings, defaults);
        }
    }
    return settings;
}

std::string Joined(const std::vector<std::string>& phrases)
{
    std::string text;
    for (const std::string& phrase : phrases)
        text += (text.empty() ? "" : "; ") + phrase;
    return text;
}
} // namespace

// Nothing is reset between the tests, so one bad figure can bring a second problem with it: a
// capacity of 0 leaves the buckets per cycle the empty range 1 to 0.
std::vector<std::string> Problems(const EconomySettings& settings)
{
    std::vector<std::string> problems;
    for (const Figure& figure : kFigures)
        if (Problem p = figure.problem(settings))
            problems.push_back(*p);
    return problems;
}

EconomySettings Sane(EconomySettings settings, std::string_view source)
{
    return Repaired(settings, [source](const std::string& p)
                    { Log::Error("{0}: {1}; the default is kept", source, p); });
}

std::optional<SettingNumbers> ReadInitConfig(std::string_view text, const EconomySettings& row,
                                             std::string& why)
{
    std::optional<SettingNumbers> numbers = ParseSettingNumbers(text, why);
    if (!numbers)
        return std::nullopt;
    // The row as the economy will run it, so that only the text's own figures can refuse it.
    EconomySettings laid = Repaired(row, [](const std::string&) {});
    // The text's numbers come in this order: bucket limit, advert buckets, buckets per cycle. They
    // are tested inside the whole row because the derived figures also depend on its other fields.
    laid.bucket_upperlimit = (*numbers)[0];
    laid.ad_buckets = (*numbers)[1];
    laid.bucket_recovery_num = (*numbers)[2];
    if (std::vector<std::string> problems = Problems(laid); !problems.empty())
    {
        why = Joined(problems);
        return std::nullopt;
    }
    // The caller gets the parsed numbers, not the repaired row they were tested in.
    return numbers;
}

std::optional<SettingNumbers> ReadLimitOffer(std::string_view text, std::string& why)
{
    std::optional<SettingNumbers> numbers = ParseSettingNumbers(text, why);
    if (!numbers)
        return std::nullopt;
    std::vector<std::string> problems;
    // Indexed in step with the numbers, so the order must match and there must be a name for each
    // number.
    const char* names[] = {"the capacity of the free claim", "the capacity of the video",
                           "the buckets of the video"};
    // Goes on after a bad number, so that `why` names all of them; zero is allowed.
    for (size_t i = 0; i < numbers->size(); ++i)
        if (Problem p = OutOf(names[i], (*numbers)[i], 0, kMaxCapacity))
            problems.push_back(*p);
    if (!problems.empty())
    {
        why = Joined(problems);
        return std::nullopt;
    }
    return numbers;
}

int32_t MaxLimitBucket(const EconomySettings& settings)
{
    // The extra capacity that still fits above the base; a base at the maximum leaves none.
    return std::max(0, kMaxCapacity - settings.BaseCapacity());
}

void RepairRecord(EconomyRecord& record, const EconomySettings& settings)
{
    const int32_t maxLimit = MaxLimitBucket(settings);
    // LimitBucket is repaired first, because the replacement for PaintBucket is computed from it.
    if (Problem p = OutOf("LimitBucket", record.LimitBucket, 0, maxLimit))
    {
        const int32_t kept = record.LimitBucket < 0 ? 0 : maxLimit;
        Log::Error("EconomyRecord: {0}; {1} is used", *p, kept);
        record.LimitBucket = kept;
    }
    if (Problem p = OutOf("PaintBucket", record.PaintBucket, 0, kMaxHeldBuckets))
    {
        // With a base of 10 and 3 extra, a count above the maximum becomes 13 and a negative one
        // 0. A count over the capacity but within kMaxHeldBuckets is kept, since adverts can lead
        // there.
        const int32_t kept = record.PaintBucket < 0 ? 0 : settings.BaseCapacity() + record.LimitBucket;
        Log::Error("EconomyRecord: {0}; {1} is used", *p, kept);
        record.PaintBucket = kept;
    }
}
} // namespace EconomyRanges
