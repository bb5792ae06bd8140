#pragma once
// Chunky rounded interface sprites in the palette.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class UiArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
