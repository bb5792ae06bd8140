#pragma once
// The small levels of one pack, as the level file manager holds them. Kept in its own source
// file: the pack model and the player records each bring a map type of their own.
#include <optional>
#include <set>
#include <string>

struct PackLevels
{
    std::set<std::string> names;

    bool Has(const std::string& levelName) const { return names.count(levelName) != 0; }
    int Count() const { return static_cast<int>(names.size()); }

    // None when no pack of that id was loaded.
    static std::optional<PackLevels> Of(int bigLv);
};
