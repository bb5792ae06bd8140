#pragma once
// Sorting orders of the tile world.
#include <cstdint>

class MapLayer
{
public:
    static constexpr std::int32_t MapGroundLayer = 1;
    static constexpr std::int32_t MapGroundColorLayer = 5;
    static constexpr std::int32_t MapSceneLayer = 10;
    static constexpr std::int32_t MapSceneColorLayer = 15;
};
