#pragma once
// Animals, people, boats and small props, shared by every pack.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class LifeArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);
};
