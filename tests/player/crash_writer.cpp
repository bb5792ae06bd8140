// Keeps changing and saving the player records until it is killed. After each save is flushed it
// appends the save's number to a side file, so a test can tell which save must be on disk.
// Every record of save n carries n, so a mixture of two saves is visible.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kLevelsKept = 40;

MapRecord PaintedLevel(int n)
{
    MapRecord level;
    level.levelName = std::to_string(n % 9 + 1) + "-" + std::to_string(n);
    level.groundFinished = true;
    level.isFinish = n % 3 == 0;
    for (int i = 0; i < 64; ++i)
        level.checkColDict[MapRecord::Key_Tile1][std::to_string(i % 7)].push_back(
            {std::to_string(i % 8) + "," + std::to_string(i / 8), (i + n) % 2 == 0});
    return level;
}

void Stamp(UserData& data, int n)
{
    UserRecord& levels = data.GetMapRecord();
    levels.totalFinishedLvNum = n;
    levels.m_MapRecord.Set(std::to_string(n), PaintedLevel(n));
    levels.m_MapRecord.Erase(std::to_string(n - kLevelsKept));
    data.GetCommonRecord().LastMap = n;
    TutorialRecord& tutorial = data.GetTutorialRecord();
    tutorial.m_tutorialDict.Clear();
    tutorial.m_tutorialDict.Set(std::to_string(n), true);
    data.GetEconomyReocrd().PaintBucket = n;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: crash_writer <data directory> <progress file>\n");
        return 2;
    }
    Log::SetFilter(LogLevel::Error);
    KeyValueStore store{std::filesystem::path(argv[1])};
    KeyValueRecordStore records(store);
    UserData data(records, 30);
    data.LoadUserData();
    int progress = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (progress < 0 || !store.IsPersistent())
        return 3;
    auto report = [progress](int n)
    {
        std::string line = std::to_string(n) + "\n";
        return ::write(progress, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    };
    // The save found on disk is complete even when the last run died before reporting it.
    int loaded = data.GetCommonRecord().LastMap;
    if (loaded > 0 && !report(loaded))
        return 5;
    for (int n = loaded + 1;; ++n)
    {
        Stamp(data, n);
        if (!data.SaveUserData() || !store.Flush())
            return 4;
        if (!report(n))
            return 5;
    }
}
