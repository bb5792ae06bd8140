#pragma once
// The contact sheet: every finished level in a grid, row by row in pack order, each picture
// with its level name under it.
#include "tools/levelc/FinishedLevels.h"

#include <vector>

class LevelSheet
{
public:
    static constexpr int kMaxColumns = 6;

    static int Columns(int levelCount) { return levelCount < kMaxColumns ? levelCount : kMaxColumns; }
    static Image Draw(const std::vector<FinishedPack>& packs);
};
