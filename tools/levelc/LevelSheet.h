#pragma once
// The contact sheet: every finished level in a grid, row by row in pack order, each picture
// with its level name under it.
#include "tools/levelc/FinishedLevels.h"

#include <cmath>
#include <vector>

class LevelSheet
{
public:
    static constexpr int kMinColumns = 6;

    // Six columns, more once there are more than 36 levels, so that the sheet stays about square
    // and within the sizes a picture reader takes.
    static int Columns(int levelCount)
    {
        if (levelCount < kMinColumns)
            return levelCount;
        const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(levelCount))));
        return square > kMinColumns ? square : kMinColumns;
    }
    static Image Draw(const std::vector<FinishedPack>& packs);
};
