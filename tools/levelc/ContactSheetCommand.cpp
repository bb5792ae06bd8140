// levelc contact-sheet DATA_DIR OUT.png: every level of every pack, finished, in one picture.
#include "tools/levelc/FinishedLevels.h"
#include "tools/levelc/LevelSheet.h"
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "engine/image/Png.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kName = "contact-sheet";

// Tests the arguments and both folders before it renders, so that a mistyped path fails at once
// and not after all levels have been drawn.
int RunContactSheet(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, resources, error;
    if (!PackFolder::ParseArgs(args, {{"--resources", &resources}}, positional, data, error))
        return LevelcFail(kName, error + " (levelc contact-sheet --help)");
    if (positional.size() != 2)
        return LevelcFail(kName, "expects two arguments, the folder of packs and the picture to write "
                                 "(levelc contact-sheet --help)");
    std::error_code ec;
    // The overload with `ec` returns false on an error instead of throwing, so an unreadable path
    // gets the same message as a missing one.
    if (!fs::is_directory(positional[0], ec))
        return LevelcFail(kName, positional[0] + ": no such folder of level packs");
    const fs::path out(positional[1]);
    // A bare name such as sheet.png has no parent path and goes into the working folder, so there
    // is nothing to test; for out/sheet.png the folder out must exist already.
    if (out.has_parent_path() && !fs::is_directory(out.parent_path(), ec))
        return LevelcFail(kName, positional[1] + ": no such folder to write the picture into");
    // Must stand before the packs are opened and rendered, because ErrorOr below can only report
    // what was logged while the capture was alive.
    LogCapture log(kName);
    if (!PackFolder::Open(positional[0], error))
        return LevelcFail(kName, error);
    std::vector<FinishedPack> packs;
    if (!FinishedLevels::Render(resources.empty() ? PackFolder::DefaultResources() : resources,
                                FinishedLevels::Which::Every, packs, error))
        return LevelcFail(kName, log.ErrorOr(error));
    // Counts levels, not packs: a folder whose packs are all empty renders without an error but
    // leaves nothing to draw.
    int count = 0;
    for (const FinishedPack& pack : packs)
        count += static_cast<int>(pack.levels.size());
    if (count == 0)
        return LevelcFail(kName, positional[0] + ": no levels to draw");
    // Drawing and writing share this block, so a PngError from either becomes an ordinary command
    // failure.
    try
    {
        WritePngFile(LevelSheet::Draw(packs), positional[1], PngPacking::Quick);
    }
    catch (const PngError& e)
    {
        return LevelcFail(kName, e.what());
    }
    // Columns gets the same count of levels as the sheet holds, so the printed layout depends on
    // that total and not on the number of packs.
    std::printf("wrote %s: %d levels of %zu packs in %d columns\n", positional[1].c_str(), count,
                packs.size(), LevelSheet::Columns(count));
    return 0;
}
} // namespace

const LevelcCommand& ContactSheetCommand()
{
    static const LevelcCommand command{
        kName, "draw every level finished, labelled, in one picture",
        "usage: levelc contact-sheet DATA_DIR OUT.png [--resources DIR]\n"
        "\n"
        "Builds every level of every pack in DATA_DIR as the game does, in a headless scene, with\n"
        "every layer painted, and writes them to OUT.png in a grid of 6 columns (more beyond 36\n"
        "levels, to keep it about square), packs in the order of their ids and levels by number,\n"
        "each picture at its true size with its name under it. --resources DIR names the templates and "
        "atlases (default: resources beside\n"
        "levelc).\n",
        RunContactSheet};
    return command;
}
