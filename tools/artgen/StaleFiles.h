#pragma once
// A generator that owns files of a folder leaves none behind from an earlier run whose source is
// gone (the picture of a pack's old finale, the page of a removed pack): after writing, it
// removes the files it owns there and did not write this time.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

class StaleFiles
{
public:
    using Owned = std::function<bool(const std::filesystem::path& file)>;

    // Removes the regular files of `folder` that `owned` claims and whose names `written` lacks;
    // returns the names removed, sorted. A missing folder has none. Throws ArtError naming a file
    // that cannot be removed.
    static std::vector<std::string> Remove(const std::filesystem::path& folder,
                                           const std::set<std::string>& written, const Owned& owned);
};
