#pragma once
// How one level pack is presented on the map.
#include <cstdint>
#include <string>

struct BigMapInfo
{
    int32_t mapID = 0;
    std::string Name;
    std::string mapPreviewName;
    int32_t mapLockedPoint = 0;
};
