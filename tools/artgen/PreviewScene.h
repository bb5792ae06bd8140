#pragma once
// A small level composed from the atlases the way the game places sprites, to judge how the
// tiles meet and how decorations sit on them; painted through, it is the picture the game
// ships for its showcase adverts.
#include "tools/artgen/Atlas.h"

#include <vector>

class PreviewScene
{
public:
    // Half painted (numbers on the rest) unless `finished`.
    static Image Draw(const std::vector<Atlas>& atlases, bool finished = false);
};
