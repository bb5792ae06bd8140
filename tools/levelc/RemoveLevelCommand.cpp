// levelc remove-level NAME: one small level out of its pack.
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/runtime/LevelFileMgr.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "remove-level";

// Checks the arguments before any pack is loaded, then drops the level from the loaded pack and
// saves that pack.
int RunRemoveLevel(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, error;
    if (!PackFolder::ParseArgs(args, {}, positional, data, error))
        return LevelcFail(kName, error + " (levelc remove-level --help)");
    if (positional.size() != 1)
        return LevelcFail(kName, "expects one argument, the level name (levelc remove-level --help)");
    const std::string& name = positional[0];
    if (!PackFolder::CheckLevelName(name, error))
        return LevelcFail(kName, error);
    // CheckLevelName has made sure of the "-", so "3-5" gives pack "3".
    const std::string big = name.substr(0, name.find('-'));
    // Set up before Open, so that it already listens while the packs load and a later failure can
    // be told by the first error logged.
    LogCapture log(kName);
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    // A false answer is taken to mean that the level is not there, and the command stops before
    // the save, so a mistyped name does not rewrite the pack.
    if (!LevelFileMgr::Remove(name))
        return LevelcFail(kName, "no level " + name + " in " + data);
    if (!LevelFileMgr::SaveFile(&LevelFileMgr::GetOrCreateMapFile(big)))
        return LevelcFail(kName, log.ErrorOr("pack " + big + " was not written"));
    std::printf("wrote %s/%s.json\n", data.c_str(), big.c_str());
    return 0;
}
} // namespace

const LevelcCommand& RemoveLevelCommand()
{
    static const LevelcCommand command{
        kName, "remove a level from its pack",
        "usage: levelc remove-level NAME [--data DIR]\n"
        "\n"
        "Removes level NAME (for example 3-5) from its pack in DIR and writes the\n"
        "pack again.\n",
        RunRemoveLevel};
    return command;
}
