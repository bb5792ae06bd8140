/*
 * Holds the clip names that callers pass to SoundManager, and the folders it loads at start.
 */
#pragma once
// Names of the game's clips in "Sounds/".
#include <array>

struct SoundDefine
{
    static constexpr const char* bgm_Game = "background_map";
    static constexpr const char* button = "button";
    static constexpr const char* note = "note";
    static constexpr const char* tileCompletion = "tile_completion";
    static constexpr const char* flying_star = "flying_star";
    static constexpr const char* star_fly = "star_fly";
    static constexpr const char* fireworks = "fireworks";
    static constexpr const char* selectTile = "select_tile1";
    static constexpr const char* selecTile2 = "select_tile2";
    static constexpr const char* popup_open = "popup_open";
    static constexpr const char* popup_close = "popup_close";
    // LoadSounds reads these folders in order, and the first clip of a name wins. GetAudioClip's
    // fallback spells out "Sounds/" itself, so a new folder isn't searched there.
    static constexpr std::array<const char*, 1> soundsPaths = {"Sounds/"};
};
