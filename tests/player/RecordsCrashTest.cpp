// Kills a process that keeps saving the player records at random moments and checks after each
// kill that the store holds one whole save: the last one reported complete, or the one after.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/RecordJson.h"
#include "player/UserData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

int LastReported(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Only whole lines count; a kill may cut the last one.
    size_t end = text.rfind('\n');
    if (end == std::string::npos)
        return 0;
    text.resize(end);
    size_t start = text.rfind('\n');
    return std::stoi(text.substr(start == std::string::npos ? 0 : start + 1));
}

// Waits until the writer reports a save beyond `previous`.
void WaitForNewSave(const fs::path& file, int previous, std::chrono::steady_clock::time_point deadline)
{
    while (LastReported(file) <= previous && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The save number every stored record carries, or -1 when a record is missing or unreadable,
// or -2 when the records carry different numbers.
int StoredSave(KeyValueRecordStore& store)
{
    std::string error;
    UserRecord levels;
    CommonRecord common;
    TutorialRecord tutorial;
    EconomyRecord economy;
    if (!RecordJson::Read(store.GetString(UserData::UserMapRecord_Key), levels, error) ||
        !RecordJson::Read(store.GetString(UserData::CommonRecord_Key), common, error) ||
        !RecordJson::Read(store.GetString(UserData::TutorialRecord_Key), tutorial, error) ||
        !RecordJson::Read(store.GetString(UserData::EconomyRecord_Key), economy, error))
        return -1;
    int n = common.LastMap;
    bool same = levels.totalFinishedLvNum == n && economy.PaintBucket == n &&
                tutorial.m_tutorialDict.Contains(std::to_string(n)) &&
                levels.GetLevelRecord(std::to_string(n));
    return same ? n : -2;
}
} // namespace

TEST(RecordsCrashTest, KilledWriterLeavesOneWholeSave)
{
    Log::SetFilter(LogLevel::Error);
    fs::path dir = fs::path(ISO_BINARY_DIR) / "tmp" / ("records-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path progress = dir / "progress.txt";
    std::string writer = CRASH_WRITER_PATH;
    std::string dataDir = (dir / "data").string();
    std::string progressPath = progress.string();
    char* args[] = {writer.data(), dataDir.data(), progressPath.data(), nullptr};

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 20'000);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(55);
    constexpr int kKills = 200;
    int kills = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills)
    {
        int before = LastReported(progress);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, writer.c_str(), nullptr, nullptr, args, environ), 0);
        // Most kills land while saves are being made; every fourth may land in the start-up.
        if (kills % 4 != 0)
            WaitForNewSave(progress, before, std::chrono::steady_clock::now() + std::chrono::seconds(5));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        int reported = LastReported(progress);
        KeyValueStore store{fs::path(dataDir)};
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_TRUE(store.MovedAsidePath().empty()) << "kill " << kills << " damaged the file";
        ASSERT_EQ(store.IntegrityCheck(), "ok") << "kill " << kills;
        KeyValueRecordStore records(store);
        if (reported == 0 && !records.HasKey(UserData::CommonRecord_Key))
            continue;
        int stored = StoredSave(records);
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "kill " << kills << ": stored save " << stored << ", last reported " << reported;
    }
    EXPECT_EQ(kills, kKills) << "ran out of time";
    EXPECT_GE(LastReported(progress), kKills * 3 / 4) << "most kills should land while saves are being made";
    fs::remove_all(dir);
}
