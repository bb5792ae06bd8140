#pragma once
// Every atlas of the game, drawn from the palette.
#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"

#include <vector>

class ArtSet
{
public:
    // The pack ids that get an atlas of their own.
    static const std::vector<int>& PackIds();

    // MapAtlas/Tile, MapAtlas/<id>Map for every pack id, then UIAtlas/UI.
    static std::vector<Atlas> Build(const Palette& palette);
};
