#pragma once
// One daily level; read with the tables, used by nothing yet.
#include "config/TableSchema.h"

#include <cstdint>
#include <span>
#include <string>

class DailyLevelDataDefine
{
public:
    static constexpr std::string_view TableName = "DailyLevelData";
    static constexpr uint16_t TableIndex = 0;
    static std::span<const ColumnDef<DailyLevelDataDefine>> Columns();

    std::string ID;
    int32_t MapID = 0;
    std::string MapPreview;
    std::string Name;
    int32_t SortMaps = 0;
    std::string BannerImage;
};
