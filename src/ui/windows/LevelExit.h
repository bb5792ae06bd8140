#pragma once
// The ways out of a level on the gameplay panel: its back buttons and the star advert, each
// with the analytics that tell how the player left.
#include <string>

class MapRecord;

class LevelExit
{
public:
    static constexpr int kStarAdvertReward = 3;

    // Back to the pack's map; `alreadyFinished` when the level was finished before it opened.
    static void GoToMap(const MapRecord* record, bool alreadyFinished, const std::string& lvName);
    // The "star_gain" advert: a watched one adds the reward; either way the player is taken back.
    // With no advert ready the player hears so and stays on the end screen.
    static void WatchStarAdvert(const std::string& lvName);
};
