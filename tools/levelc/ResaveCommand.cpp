// levelc resave NAME: a level built by the game's builder and written back from the scene.
#include "tools/levelc/LevelScene.h"
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/runtime/LevelFileMgr.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "resave";

// A round trip: the pack is loaded, the level built into a scene, and the scene saved over the
// level in the same pack.
int RunResave(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, resources, error;
    if (!PackFolder::ParseArgs(args, {{"--resources", &resources}}, positional, data, error))
        return LevelcFail(kName, error + " (levelc resave --help)");
    if (positional.size() != 1)
        return LevelcFail(kName, "expects one argument, the level name (levelc resave --help)");
    const std::string& name = positional[0];
    if (!PackFolder::CheckLevelName(name, error))
        return LevelcFail(kName, error);
    LogCapture log(kName);
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    // Must stay alive until the save below, which writes what this scene holds.
    LevelScene scene(resources.empty() ? PackFolder::DefaultResources() : resources);
    if (!scene.Build(name, false, error))
        return LevelcFail(kName, log.ErrorOr(error));
    // Gets only the name, so the level must have been built just before.
    LevelFileMgr::SaveWithScene(name);
    // The save's outcome is read from the log. The capture has been running since before Open, so
    // an error logged while loading or building also ends the command with a failure here, after
    // the save was tried.
    if (!log.FirstError().empty())
        return LevelcFail(kName, log.FirstError());
    // The file is named by the pack, not the level: "3-5" reports 3.json.
    std::printf("wrote %s/%s.json\n", data.c_str(), name.substr(0, name.find('-')).c_str());
    return 0;
}
} // namespace

const LevelcCommand& ResaveCommand()
{
    static const LevelcCommand command{
        kName, "build a level as the game does and write it back from the scene",
        "usage: levelc resave NAME [--data DIR] [--resources DIR]\n"
        "\n"
        "Builds level NAME of DIR with the game's level builder in a headless scene and writes the\n"
        "scene back into its pack (DIR/<id>.json): tiles by cell, and every decoration with the\n"
        "position, scale, sorting order and tile the builder gave it. The resources folder holds the\n"
        "tile templates and atlases; it defaults to resources beside levelc.\n",
        RunResave};
    return command;
}
