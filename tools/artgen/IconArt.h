#pragma once
// The desktop icon: a half-painted isometric block with the brush that paints it.
#include "tools/artgen/Palette.h"

class IconArt
{
public:
    static constexpr int kSize = 256;

    // A kSize x kSize picture drawn at half size and doubled, so it keeps the game's pixel look.
    static Image Draw(const Palette& palette);
};
