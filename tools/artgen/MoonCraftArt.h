#pragma once
// The moving and the small things of the moon base pack: the lander, the rover and its tracks,
// the rocket on its launch pad, the landing pad, astronauts and their flag, craters and boulders
// of the grey plain and the Earth hanging in the black sky.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class MoonCraftArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
