#pragma once
// The built and living things of the autumn hills pack: chalets, the water mill, the cable car,
// the chapel, the decked cows of the drive down and the harvest festival's crown, table and
// dancers.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class AutumnVillageArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
