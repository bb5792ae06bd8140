#pragma once
// The themed sprites of one pack's own atlas. A pack sprite wins over a shared one of the same
// name, so packs restyle shared decorations by reusing their names.
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class PackArt
{
public:
    static std::vector<SpriteArt> Build(int packId, const Palette& palette);
};
