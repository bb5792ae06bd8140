#pragma once
// The sprites of the city at night: townhouses and towers with lit windows, the theatre, the
// tram on its rails, street lamps that pool their light on the asphalt, the night market's
// stalls and lanterns, the river's bridge and boat, and the fireworks of the finale. The shapes
// keep the light from the upper left; windows, lamps and lanterns glow on their own.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class CityArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
