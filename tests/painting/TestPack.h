#pragma once
// Level packs made in code for the painting tests. Kept in its own source file: the pack model
// and the player records each bring a map type of their own.
#include "painting/LevelLayout.h"

#include <string>
#include <utility>
#include <vector>

// Registers a pack with the level file manager, replacing any pack of the same id.
void InstallTestPack(const std::string& bigLv,
                     const std::vector<std::pair<std::string, LevelLayout>>& levels);
void RemoveTestPacks();
// Replaces every pack with the packs of the resource folder; the level names of pack `bigLv`.
std::vector<std::string> LoadShippedPacks(const std::string& bigLv);

// Ground 8 x 8: number 1 where x < 2 (grass), 4 where x is 2 or 3 (sea), 5 where x >= 4 (sand
// at 4,0 and brick elsewhere). Layer "Two": 1x1 tiles of number 2 at 1,1 and 3,4 and a 2x1 tile
// of number 3 at 4,4. Layer "Three": a 1x1 tile of number 6 at 3,4. Decorations "tree_oak" on 1,1
// (s 0), "flowers_red" on 3,4 and "house_red" on 4,4 (s 1.5, o 12) in "Scene1"; "boat_row" on 3,4 and an
// unlinked "bush" in "Scene2".
LevelLayout SampleLevel();
