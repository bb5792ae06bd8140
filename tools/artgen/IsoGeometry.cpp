/*
 * Sorts pixels of the ground cell in whole numbers: the row scan and the block faces both ask the
 * one diamond test, so they agree on each edge pixel.
 */
#include "tools/artgen/IsoGeometry.h"

#include <cstdlib>

bool IsoGeometry::InDiamond(int x, int y)
{
    // |(x + 0.5) - 32| / 32 + |(y + 0.5) - 18.5| / 18.5 <= 1, multiplied out by 4 * 32 * 18.5.
    return 37 * std::abs(2 * x - 63) + 128 * std::abs(y - 18) <= 2368;
}

std::optional<std::pair<int, int>> IsoGeometry::DiamondRow(int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < kCellWidth; ++x)
        if (InDiamond(x, y))
        {
            // Row 0 gives 31 and 32: column 31 scores 37 + 2304 = 2341, while column 30 scores
            // 2415, over the limit of 2368.
            if (first < 0)
                first = x;
            last = x;
        }
    if (first < 0)
        return std::nullopt;
    return std::make_pair(first, last);
}

IsoGeometry::Face IsoGeometry::BlockFace(int x, int y)
{
    if (x < 0 || x >= kCellWidth || y < 0 || y >= 2 * kCellHeight)
        return Face::None;
    if (y < kCellHeight && InDiamond(x, y))
        return Face::Top;
    // Below the lower edges of the diamond and above the same edges moved down by 37 pixels.
    const int lifted = y - kCellHeight;
    // The upper corners beside the diamond lie in rows above 18 and stay empty.
    const bool belowTop = y >= kCellHeight / 2 && !InDiamond(x, y);
    const bool aboveBottom = lifted < kCellHeight / 2 || InDiamond(x, lifted);
    if (!belowTop || !aboveBottom)
        return Face::None;
    return x < kCellWidth / 2 ? Face::Left : Face::Right;
}
