#pragma once
// Houses, walls, roofs, fences, bridges and street furniture, shared by every pack.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class BuildingArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
