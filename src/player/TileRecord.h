#pragma once
#include <string>

// One tile of a level's colour lists: its grid position "x,y" and whether it is painted.
struct TileRecord
{
    std::string pos;
    bool isCol = false;

    bool operator==(const TileRecord&) const = default;
};
