#pragma once
// The sprites of the Japanese garden pack: raked gravel, clipped pines and azaleas, bamboo,
// cherry blossom and maples, koi and stepping stones in the pond, and the people of the garden.
// Its buildings (gates, lanterns, the bridge, the tea house, the pagoda) are GardenBuildingArt's.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class GardenArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
