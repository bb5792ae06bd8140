/*
 * Lists the claimed files that were not written this time, deletes them and reports their names in
 * sorted order.
 */
#include "tools/artgen/StaleFiles.h"

#include "tools/artgen/Palette.h"

#include <algorithm>

namespace fs = std::filesystem;

std::vector<std::string> StaleFiles::Remove(const fs::path& folder, const std::set<std::string>& written,
                                            const Owned& owned)
{
    // Collected first, so that no file is deleted while the folder is being iterated.
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && owned(it->path()) && !written.count(it->path().filename().string()))
            stale.push_back(it->path());
    std::vector<std::string> removed;
    for (const fs::path& file : stale)
    {
        // A file that has already vanished returns false without an error and still counts as
        // removed.
        if (!fs::remove(file, ec) && ec)
            throw ArtError(file.string() + ": cannot remove this file left from an earlier build (" +
                           ec.message() + ")");
        removed.push_back(file.filename().string());
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}
