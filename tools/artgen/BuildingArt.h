#pragma once
// Houses, walls, roofs, fences, bridges and street furniture, shared by every pack.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class BuildingArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
    // The red house under a snow-laden roof, under the shared house's name, for winter packs.
    static SpriteArt SnowyHouse(const Palette& palette);
};
