// levelc rename-pack SRC DEST: a pack and its levels under a new big level id.
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/runtime/LevelFileMgr.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "rename-pack";

// The new id is checked for its form before loading, and both ids are checked against the loaded
// packs before anything is changed.
int RunRenamePack(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, error;
    if (!PackFolder::ParseArgs(args, {}, positional, data, error))
        return LevelcFail(kName, error + " (levelc rename-pack --help)");
    if (positional.size() != 2)
        return LevelcFail(kName,
                          "expects two arguments, the pack and its new id (levelc rename-pack --help)");
    const std::string& src = positional[0];
    const std::string& dest = positional[1];
    // Only the new id needs this check; the old one has to match a loaded pack further down, which
    // settles its form as well.
    if (!LevelFileMgr::IsBigLevelId(dest))
        return LevelcFail(kName, "'" + dest + "' is not a big level id (a decimal number)");
    LogCapture log(kName);
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    if (!PackFolder::Has(src))
        return LevelcFail(kName, "no pack " + src + " in " + data);
    // Refusing a taken id keeps the rename from running into another pack's levels. It also
    // catches SRC equal to DEST, since SRC was just found.
    if (PackFolder::Has(dest))
        return LevelcFail(kName, "pack " + dest + " already exists in " + data);
    // Success takes both a true result and an empty log: an error logged since the capture began
    // fails the command even if the call returned true. There is no separate save step here as in
    // remove-level.
    if (!LevelFileMgr::ChangeBigName(src, dest) || !log.FirstError().empty())
        return LevelcFail(kName, log.ErrorOr("pack " + src + " was not renamed"));
    std::printf("wrote %s/%s.json; the file of pack %s is left as it was\n", data.c_str(), dest.c_str(),
                src.c_str());
    return 0;
}
} // namespace

const LevelcCommand& RenamePackCommand()
{
    static const LevelcCommand command{
        kName, "give a pack and its levels a new big level id",
        "usage: levelc rename-pack SRC DEST [--data DIR]\n"
        "\n"
        "Renames pack SRC of DIR to DEST, a big level id (a decimal number) no pack has yet: level\n"
        "SRC-k becomes DEST-k. Writes DIR/DEST.json and leaves the file of SRC as it was; delete it\n"
        "when the old pack should go.\n",
        RunRenamePack};
    return command;
}
