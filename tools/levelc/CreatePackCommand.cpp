// levelc create-pack ID: a new empty pack file.
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/runtime/LevelFileMgr.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "create-pack";

// Checks the id before it opens the folder, since a malformed id needs no look at the packs.
int RunCreatePack(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, error;
    // No options of its own are passed, so the empty list leaves ParseArgs with the ones it
    // handles itself, and `data` receives the pack folder.
    if (!PackFolder::ParseArgs(args, {}, positional, data, error))
        return LevelcFail(kName, error + " (levelc create-pack --help)");
    if (positional.size() != 1)
        return LevelcFail(kName, "expects one argument, the big level id (levelc create-pack --help)");
    const std::string& id = positional[0];
    if (!LevelFileMgr::IsBigLevelId(id))
        return LevelcFail(kName, "'" + id + "' is not a big level id (a decimal number)");
    LogCapture log(kName);
    // The existing packs have to be open before the next step, which tells from them whether the
    // id is taken.
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    // The pack is created in memory first and reaches the disk only through SaveFile. Null means
    // the id is in use, and the existing pack is not overwritten.
    LevelMapFile* pack = LevelFileMgr::CreateLevelMapFile(id);
    if (!pack)
        return LevelcFail(kName, "pack " + id + " already exists in " + data);
    if (!LevelFileMgr::SaveFile(pack))
        return LevelcFail(kName, log.ErrorOr("pack " + id + " was not written"));
    std::printf("wrote %s/%s.json\n", data.c_str(), id.c_str());
    return 0;
}
} // namespace

const LevelcCommand& CreatePackCommand()
{
    static const LevelcCommand command{
        kName, "add an empty level pack to the pack folder",
        "usage: levelc create-pack ID [--data DIR]\n"
        "\n"
        "Writes DIR/ID.json, a level pack named ID with no levels. ID is a big level\n"
        "id (a decimal number) that no pack of DIR has yet.\n"
        "DIR defaults to resources/Data beside levelc (tools/levelc/README.md).\n",
        RunCreatePack};
    return command;
}
