#pragma once
#include <cstdint>

// Which screen the player is on; subsystems test it before reacting to input.
enum class GState : int32_t
{
    Loading = 0,
    MapUI = 1,
    Map = 2,
    Game = 3,
    Tutorial = 4,
};
