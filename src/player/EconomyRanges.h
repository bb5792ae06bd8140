#pragma once
// The sane range of every figure of the paint-bucket economy, checked in this one place for the
// table row, the remote and stored "initconfig" and "limit" texts and a stored EconomyRecord.
// A figure out of range is refused with a log line and its default kept.
#include "config/SettingNumbers.h"
#include "player/EconomySettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EconomyRecord;

namespace EconomyRanges
{
constexpr int32_t kMaxCapacity = 10'000;
// Room above a full capacity for what rewarded adverts and capacity offers add.
constexpr int32_t kMaxHeldBuckets = 100'000;
constexpr int32_t kMaxCycleSeconds = 86'400;
constexpr int32_t kMaxAdvertStars = 1'000;
constexpr float kMaxFactor = 100.0f;

// What is out of range in these settings, one phrase per figure; empty when every figure is sane.
std::vector<std::string> Problems(const EconomySettings& settings);

// The settings with every figure out of range replaced by the built-in default, each logged as
// coming from `source`.
EconomySettings Sane(EconomySettings settings, std::string_view source);

// An "initconfig" text (base capacity, advert buckets, buckets per cycle) laid over `row`; none
// when it is malformed or would put a figure out of range, `why` saying which.
std::optional<SettingNumbers> ReadInitConfig(std::string_view text, const EconomySettings& row,
                                             std::string& why);

// A "limit" / "adconfig" text (capacity of the free claim, capacity and buckets of the video);
// none when it is malformed or a figure is out of range.
std::optional<SettingNumbers> ReadLimitOffer(std::string_view text, std::string& why);

// The most capacity that can be bought on top of the base capacity.
int32_t MaxLimitBucket(const EconomySettings& settings);

// Puts the stored counters back in range under these (sane) settings, logging each change.
void RepairRecord(EconomyRecord& record, const EconomySettings& settings);
} // namespace EconomyRanges
