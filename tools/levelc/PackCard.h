#pragma once
// The picture on a pack's card in the map panel: the pack's last level, its finale, finished and
// drawn small with a dark outline so that it stands out on the card's frame.
#include "tools/levelc/FinishedLevels.h"

class PackCard
{
public:
    // The card shows its pictures at twice their size in a 240-point frame with a thin edge.
    static constexpr int kSize = 112;

    // The level with the highest number; none for an empty pack.
    static const FinishedLevel* Cover(const FinishedPack& pack);
    // The cover cut to what it covers, at most kSize x kSize; empty for an empty pack.
    static Image Draw(const FinishedPack& pack);
    // A finished picture drawn the same way.
    static Image DrawPicture(const Image& picture);
};
