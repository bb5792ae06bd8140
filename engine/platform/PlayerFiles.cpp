/*
 * Picks the player's pictures folder from the environment and saves files there. Save checks the
 * folder and the name, writes the bytes to a partial file, and renames it to the final name only
 * once the write has succeeded. Failures return an empty path with the reason in error.
 */
#include "engine/platform/PlayerFiles.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

fs::path PlayerFiles::PicturesFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return fs::path(pictures) / "isopaint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / "Pictures" / "isopaint";
    return {};
}

std::string PlayerFiles::Save(const std::string& name, const std::vector<std::uint8_t>& bytes,
                              std::string& error)
{
    const fs::path folder = PicturesFolder();
    if (folder.empty())
    {
        error = "no pictures folder: neither XDG_PICTURES_DIR nor HOME is set";
        return {};
    }
    // A name is a file in the folder, never a path elsewhere.
    if (name.empty() || name == "." || name == ".." || fs::path(name).filename() != fs::path(name))
    {
        error = "'" + name + "' is not a file name";
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
    {
        error = folder.string() + ": " + ec.message();
        return {};
    }
    const fs::path target = folder / name;
    // The partial file sits beside the target so the rename stays within one folder.
    const fs::path partial = folder / (name + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late failure such as a full disk shows in the check
        // below.
        out.close();
        if (!out)
        {
            fs::remove(partial, ec);
            error = target.string() + ": cannot be written";
            return {};
        }
    }
    fs::rename(partial, target, ec);
    if (ec)
    {
        fs::remove(partial, ec);
        error = target.string() + ": cannot be written";
        return {};
    }
    return target.string();
}
