#pragma once
// A small level composed from the atlases the way the game places sprites, to judge how the
// tiles meet and how decorations sit on them.
#include "tools/artgen/Atlas.h"

#include <vector>

class PreviewScene
{
public:
    static Image Draw(const std::vector<Atlas>& atlases);
};
