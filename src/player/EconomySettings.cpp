/*
 * Copies the economy's figures from the global table row and derives capacity, recovery and advert
 * amounts from them as a factor times a count. The four derived figures share one helper, so they
 * round and saturate alike.
 */
#include "player/EconomySettings.h"

#include "config/globalDefine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
int32_t RoundedProduct(float factor, int32_t value)
{
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    float product = factor * static_cast<float>(value);
    // NaN compares false with 0 and so gives 0, as negative infinity does; positive infinity gives
    // the largest int32.
    if (!std::isfinite(product))
        return product > 0 ? static_cast<int32_t>(kMax) : 0;
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined. A product of 4.5 becomes 4, 7.5 becomes 8.
    return static_cast<int32_t>(std::clamp(std::nearbyint(static_cast<double>(product)), kMin, kMax));
}
} // namespace

EconomySettings EconomySettings::FromGlobal(const globalDefine& row)
{
    EconomySettings e;
    e.bucket_upperlimit = row.bucket_upperlimit;
    e.upperlimit_increase = row.upperlimit_increase;
    e.bucket_recovery_time = row.bucket_recovery_time;
    e.bucket_recovery_num = row.bucket_recovery_num;
    e.ad_reward_increase = row.ad_reward_increase;
    e.ad_buckets = row.ad_buckets;
    e.ad_start = row.ad_start;
    return e;
}

int32_t EconomySettings::BaseCapacity() const
{
    return RoundedProduct(upperlimit_increase, bucket_upperlimit);
}

int32_t EconomySettings::BucketsPerCycle() const
{
    return RoundedProduct(ad_reward_increase, bucket_recovery_num);
}

int32_t EconomySettings::AdvertBuckets() const
{
    return RoundedProduct(ad_reward_increase, ad_buckets);
}

int32_t EconomySettings::AdvertStars() const
{
    return RoundedProduct(ad_reward_increase, ad_start);
}
