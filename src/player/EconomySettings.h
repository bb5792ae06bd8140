#pragma once
// The configuration values the paint-bucket economy reads from the global table row.
#include <cstdint>

struct EconomySettings
{
    int32_t bucket_upperlimit = 30;
    float upperlimit_increase = 1.0f;
    int32_t bucket_recovery_time = 300;
    int32_t bucket_recovery_num = 1;
    float ad_reward_increase = 1.0f;
    int32_t ad_buckets = 0;
    int32_t ad_start = 0;
};
