#pragma once
// One small level placed on the world map.
#include <string>

class Node;

struct SmallMapData
{
    // The cell as row "," column, for example 2,3.
    std::string iso_pos;
    // The small level's name, for example 7-11.
    std::string lvName;
    // The level base that shows the small level; it belongs to the map's level base root.
    Node* lvBase = nullptr;
};
