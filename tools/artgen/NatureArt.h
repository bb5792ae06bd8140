#pragma once
// Trees, plants, rocks and water, shared by every pack.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class NatureArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
    // The pine with snow on its branches, under the shared pine's name, for winter packs.
    static SpriteArt SnowyPine(const Palette& palette);
    // Oaks and birches under a night sky, their leaves darkened towards navy, under the shared
    // names, for the city pack.
    static std::vector<SpriteArt> NightTrees(const Palette& palette);
};
