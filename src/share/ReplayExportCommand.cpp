/*
 * Runs the export from the command line: checks the output path, builds the finished level, reads
 * the player's steps from the store, makes the replay and writes its GIF. Each failure goes
 * through Fail, which prints the reason and supplies the exit code 1.
 */
#include "share/ReplayExportCommand.h"

#include "engine/storage/KeyValueStore.h"
#include "painting/GameReplay.h"
#include "painting/LevelReplayData.h"
#include "share/FinishedLevelScene.h"
#include "share/ReplayExport.h"
#include "worldmap/mypictures/MyPicturesPack.h"

#include <cstdio>
#include <fstream>

namespace
{
int Fail(const std::string& reason)
{
    std::fprintf(stderr, "isopaint: --export-replay: %s\n", reason.c_str());
    return 1;
}

// The player's steps of the level; none when the store is missing, damaged or has none.
ReplayData PlayerSteps(const std::filesystem::path& dataFolder, const std::string& levelName)
{
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Inspect(dataFolder);
    // Any other inspection result gives an empty list, which Make accepts: the film then follows
    // the level's own tile order.
    if (store->InspectionFound() != KeyValueStore::Found::Store)
        return {};
    std::vector<std::string> problems;
    LevelReplayData all = LevelReplayData::FromJson(store->GetText(GameReplay::Replay_Key), problems);
    return all.GetLevelPaintedStep(levelName);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error still shows in the stream state
    // tested next.
    out.close();
    return static_cast<bool>(out);
}
} // namespace

int ReplayExportCommand::Run(const std::string& levelName, const std::string& outPath,
                             const std::filesystem::path& dataFolder)
{
    const std::filesystem::path out(outPath);
    std::error_code ec;
    // A bare name such as "out.gif" has no parent path and skips this check; the error_code
    // overload reports trouble without throwing.
    if (out.has_parent_path() && !std::filesystem::is_directory(out.parent_path(), ec))
        return Fail(outPath + ": no such folder to write into");
    if (std::filesystem::is_directory(out, ec))
        return Fail(outPath + ": is a folder");
    // The level has to be built before Make, because ReplayFilm reads its tiles and drawables as
    // they stand.
    FinishedLevelScene scene;
    std::string error;
    // The player's own pictures live in their data folder, beside the store their steps come from.
    if (MyPicturesPack::IsMyPicture(levelName) && !MyPicturesPack::LoadQuietly(dataFolder, error))
        return Fail(levelName + ": " + error);
    if (!scene.Build(levelName, error))
        return Fail(error);
    SharedReplay replay;
    if (!ReplayExport::Make(PlayerSteps(dataFolder, levelName), replay, error))
        return Fail(levelName + ": " + error);
    if (!WriteFile(outPath, replay.gif))
    {
        // Removes what a failed write may have left; ec keeps a failing removal from throwing.
        std::filesystem::remove(out, ec);
        return Fail(outPath + ": cannot be written");
    }
    std::printf("wrote %s: %zu steps in %zu frames, %zu bytes\n", outPath.c_str(), replay.steps,
                replay.frames, replay.gif.size());
    return 0;
}
