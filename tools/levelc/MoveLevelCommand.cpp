// levelc move-level SRC DEST: a small level under another name, swapping with one already there.
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/runtime/LevelFileMgr.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "move-level";

// Expects a name that passed CheckLevelName, so there is a dash to cut at: "40-1" gives "40".
std::string BigOf(const std::string& levelName)
{
    return levelName.substr(0, levelName.find('-'));
}

// Arguments and both names are checked before the folder is opened, so a mistyped command fails
// without loading a pack.
int RunMoveLevel(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, error;
    if (!PackFolder::ParseArgs(args, {}, positional, data, error))
        return LevelcFail(kName, error + " (levelc move-level --help)");
    if (positional.size() != 2)
        return LevelcFail(kName,
                          "expects two arguments, the level and its new name (levelc move-level --help)");
    const std::string& src = positional[0];
    const std::string& dest = positional[1];
    if (!PackFolder::CheckLevelName(src, error) || !PackFolder::CheckLevelName(dest, error))
        return LevelcFail(kName, error);
    // Must be in place before Open, so that errors logged while the packs load are caught along
    // with those of the move.
    LogCapture log(kName);
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    if (!LevelFileMgr::ChangeSmallName(src, dest))
        return LevelcFail(kName, log.ErrorOr("no level " + src + " in " + data));
    // A true result is not enough: an error logged during loading or moving also makes the command
    // fail.
    if (!log.FirstError().empty())
        return LevelcFail(kName, log.FirstError());
    std::printf("wrote %s/%s.json", data.c_str(), BigOf(src).c_str());
    // Names the second pack only when it differs: 3-1 to 3-2 prints 3.json alone, 3-1 to 4-1 adds
    // 4.json.
    if (BigOf(dest) != BigOf(src))
        std::printf(" and %s/%s.json", data.c_str(), BigOf(dest).c_str());
    std::printf("\n");
    return 0;
}
} // namespace

const LevelcCommand& MoveLevelCommand()
{
    // Static, so the returned reference stays valid after the call.
    static const LevelcCommand command{
        kName, "move a level to another name or pack, swapping with a level there",
        "usage: levelc move-level SRC DEST [--data DIR]\n"
        "\n"
        "Moves level SRC (for example 3-1) of DIR to the name DEST (3-2, or 4-1 in another pack). A\n"
        "level already named DEST takes the name SRC: the two swap. The packs of both names are\n"
        "written again; a pack DEST names that does not exist yet is created.\n",
        RunMoveLevel};
    return command;
}
