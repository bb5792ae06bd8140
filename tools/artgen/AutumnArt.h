#pragma once
// The sprites of the autumn hills pack: maples and larches in red and gold, chalets, the
// mill under its waterfall, vines at harvest, the cable car over the gorge, the chapel, the
// peaks behind the village and the harvest festival in the square.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class AutumnArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
