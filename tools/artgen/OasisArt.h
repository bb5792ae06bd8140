#pragma once
// The sprites of the desert oasis pack: camels, mud-brick houses, the domed palace and the
// market's rugs and jars, in the warm sand and clay colours of the palette.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class OasisArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
