#pragma once
// One big level of the catalogue: its title key, preview picture and place on the world map.
#include "config/TableSchema.h"

#include <cstdint>
#include <span>
#include <string>

class LevelDataDefine
{
public:
    static constexpr std::string_view TableName = "LevelData";
    static constexpr uint16_t TableIndex = 4;
    static std::span<const ColumnDef<LevelDataDefine>> Columns();

    std::string ID;
    int32_t MapID = 0;
    std::string MapPreview;
    std::string Name;
    int32_t MapLockedPoint_iOS = 0;
    int32_t MapLockedPoint_Android = 0;
    int32_t SortMaps = 0;
};
