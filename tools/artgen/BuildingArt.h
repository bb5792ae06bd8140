#pragma once
// Houses, walls, roofs, fences, bridges and street furniture, shared by every pack.
#include "tools/artgen/IsoPen.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class BuildingArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
    // The red house under a snow-laden roof, under the shared house's name, for winter packs.
    static SpriteArt SnowyHouse(const Palette& palette);
    // A stall's awning of six stripes, `even` and `odd`, sloping from eave + 8 at the back down
    // to `eave` at the front, with a valance hanging below its front edge.
    static void Awning(IsoPen& iso, Painter& p, double eave, Rgba8 even, Rgba8 odd);
};
