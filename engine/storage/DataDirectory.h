#pragma once
// Where the player's data lives when the command line names no folder.
#include <filesystem>

// $XDG_DATA_HOME/isopaint when that variable holds an absolute path, else
// ~/.local/share/isopaint, else "isopaint-data" in the working folder when there is no home.
std::filesystem::path DefaultDataDirectory();
