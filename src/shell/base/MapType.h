#pragma once
#include <cstdint>

// The three tile layers of a level, painted in this order.
enum class MapType : int32_t
{
    MapGround = 0,
    MapScene = 1,
    MapScene2 = 2,
};
