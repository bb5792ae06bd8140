#pragma once
// The sprites of the moon base pack, its buildings: white habitat domes and the tubes between
// them, the glass greenhouse, solar panels, the radar dish, fuel tanks, the ice drill and the
// radio mast. The craft, the people and the ground's own marks are in MoonCraftArt.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class MoonArt
{
public:
    // Every sprite of the pack, MoonCraftArt's included.
    static std::vector<SpriteArt> Build(const Palette& palette);
};
