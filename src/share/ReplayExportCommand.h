#pragma once
// isopaint --export-replay LEVEL OUT.gif: the replay of one level written as the Share button
// writes its GIF, without starting the game and without writing anything else. The player's own
// painting order (from the data folder's store, only read) comes first; a level they never
// painted still exports, its tiles in the order a bot paints them. The levels are the shipped
// packs' and the player's own pictures of the same data folder.
#include <filesystem>
#include <string>

class ReplayExportCommand
{
public:
    // 0 when the file is written; otherwise a one-line reason on stderr and 1.
    static int Run(const std::string& levelName, const std::string& outPath,
                   const std::filesystem::path& dataFolder);
};
