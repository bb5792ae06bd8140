/*
 * Lists the columns of the global row for reading, writing and the build id. The second value is
 * the field index stored in each tag, not the place in the array: it starts at 4 and leaves out 7.
 */
#include "config/globalDefine.h"

#include <array>

std::span<const ColumnDef<globalDefine>> globalDefine::Columns()
{
    using R = globalDefine;
    // Columns are found by tag, so an entry must keep its index wherever it stands; moving one
    // still changes the build id.
    static const std::array<ColumnDef<R>, 18> columns{{
        {"ad_start", 4, &R::ad_start},
        {"ad_buckets", 5, &R::ad_buckets},
        {"bucket_upperlimit", 6, &R::bucket_upperlimit},
        {"upperlimit_increase", 8, &R::upperlimit_increase},
        {"ad_reward_increase", 9, &R::ad_reward_increase},
        {"buff_time", 10, &R::buff_time},
        {"bucket_recovery_time", 11, &R::bucket_recovery_time},
        {"bucket_recovery_num", 12, &R::bucket_recovery_num},
        {"insert_ad_stage", 13, &R::insert_ad_stage},
        {"insert_ad_time", 14, &R::insert_ad_time},
        {"insert_ad_frist", 15, &R::insert_ad_frist},
        {"ratting_appear", 16, &R::ratting_appear},
        {"smallmap_lock", 17, &R::smallmap_lock},
        {"PRIVACY_POLICY", 18, &R::PRIVACY_POLICY},
        {"PRIVACY_POLICY_link", 19, &R::PRIVACY_POLICY_link},
        {"TERMS_OF_SERVICE", 20, &R::TERMS_OF_SERVICE},
        {"TERMS_OF_SERVICE_link", 21, &R::TERMS_OF_SERVICE_link},
        {"ad_buckets_time", 22, &R::ad_buckets_time},
    }};
    return columns;
}
