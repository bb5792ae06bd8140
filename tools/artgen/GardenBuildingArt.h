#pragma once
// The built things of the Japanese garden pack: torii gates, stone lanterns, the red arched
// bridge, bamboo fences, the water basin, the tea house with its veranda and the pagoda.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class GardenBuildingArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
