#pragma once
// The Share button's work: the open level's replay (the player's own steps) made into a GIF and
// its finished picture into a PNG, both handed to the player through the platform (a desktop's
// pictures folder, a browser's downloads).
#include <string>

struct ShareOutcome
{
    bool shared = false;
    // Where the GIF went: its path on a desktop, its name in a browser's downloads.
    std::string gif;
    std::string png;
    std::string error;
};

class LevelShare
{
public:
    // The level open now, built and finished; `levelName` names its files and its steps.
    static ShareOutcome ShareOpenLevel(const std::string& levelName);
};
