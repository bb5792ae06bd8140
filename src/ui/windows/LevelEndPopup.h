#pragma once
// The one pop-up a finished level may bring: the rating request after the player's second
// finished level, the capacity offer from the third on, none after the first. The gameplay panel
// asks for it only once the replay and the end screen's reward are over, so nothing covers them;
// a pop-up the player opened meanwhile (the free buckets, the settings) is not stacked upon.
#include <cstdint>

class LevelEndPopup
{
public:
    enum class Kind
    {
        None,
        Rating,
        CapacityOffer,
    };
    // Which pop-up the level that made the count `finishedLevels` earns.
    static Kind For(int32_t finishedLevels);
    // Shows it, unless another pop-up is on screen.
    static void ShowFor(int32_t finishedLevels);
};
