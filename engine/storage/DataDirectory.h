#pragma once
// Where the player's data lives when the command line names no folder, and how what was
// written there is made to outlive the program.
#include <filesystem>

// $XDG_DATA_HOME/isopaint when that variable holds an absolute path, else
// ~/.local/share/isopaint, else "isopaint-data" in the working folder when there is no home.
// In a browser page: the folder kept in the browser's own store.
std::filesystem::path DefaultDataDirectory();

// Called after each durable commit. Files on a disk need nothing more; a page copies its data
// folder to the browser's store, so that it survives a reload and a closed tab.
void PersistDataDirectory();
