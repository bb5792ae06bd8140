#pragma once
// Level packs made in code for the world map tests. Kept in its own source file: the pack model
// and the player records each bring a map type of their own.
#include <string>
#include <vector>

// Registers pack `bigLv` with the level numbers given, each a plain 8 x 8 ground of one colour.
void InstallMapPack(int bigLv, const std::vector<int>& numbers);
// A pack whose level 1 has a ground record that is not a ground tile.
void InstallBrokenMapPack(int bigLv);
void RemoveMapPacks();
// The level names of a registered pack, as the player records count them.
std::vector<std::string> MapPackLevels(const std::string& bigLv);
