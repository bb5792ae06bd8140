/*
 * Holds one row of a configuration table as typed fields, which start at zero or empty text.
 * TableName and TableIndex give the table's name and number, and Columns() supplies the column
 * definitions typed for this class, so a new field also needs its entry there.
 */
#pragma once
// The global row: the economy's numbers. Only the first row of the list is ever used.
#include "config/TableSchema.h"

#include <cstdint>
#include <span>
#include <string>

class globalDefine
{
public:
    static constexpr std::string_view TableName = "global";
    static constexpr uint16_t TableIndex = 1;
    static std::span<const ColumnDef<globalDefine>> Columns();

    int32_t ad_start = 0;
    int32_t ad_buckets = 0;
    int32_t bucket_upperlimit = 0;
    float upperlimit_increase = 0;
    float ad_reward_increase = 0;
    int32_t buff_time = 0;
    int32_t bucket_recovery_time = 0;
    int32_t bucket_recovery_num = 0;
    int32_t insert_ad_stage = 0;
    int32_t insert_ad_time = 0;
    int32_t insert_ad_frist = 0;
    int32_t ratting_appear = 0;
    std::string smallmap_lock;
    std::string PRIVACY_POLICY;
    std::string PRIVACY_POLICY_link;
    std::string TERMS_OF_SERVICE;
    std::string TERMS_OF_SERVICE_link;
    float ad_buckets_time = 0;
};
