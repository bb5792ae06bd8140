#pragma once
// The small things of the night city's streets, roofs, market and river: lamps, the tram and
// its rails, a taxi, rooftop planters and water tank, strings of lights and lanterns, a food
// stall, a river boat and the fireworks. Part of the city pack's atlas (see CityArt).
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class CityStreetArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
