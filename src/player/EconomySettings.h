#pragma once
// The configuration values the paint-bucket economy reads from the global table row, and the
// figures derived from them.
#include <cstdint>

class globalDefine;

struct EconomySettings
{
    int32_t bucket_upperlimit = 30;
    float upperlimit_increase = 1.0f;
    int32_t bucket_recovery_time = 300;
    int32_t bucket_recovery_num = 1;
    float ad_reward_increase = 1.0f;
    int32_t ad_buckets = 0;
    int32_t ad_start = 0;

    static EconomySettings FromGlobal(const globalDefine& row);

    // Each is a single-precision product rounded to the nearest integer, halves to even.
    int32_t BaseCapacity() const; // the upper limit before bought capacity
    int32_t BucketsPerCycle() const;
    int32_t AdvertBuckets() const;
    int32_t AdvertStars() const;
};
