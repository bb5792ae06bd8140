#include "engine/storage/DataDirectory.h"

#include <cstdlib>

std::filesystem::path DefaultDataDirectory()
{
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "isopaint";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "isopaint";
    return "isopaint-data";
}

void PersistDataDirectory() {}
