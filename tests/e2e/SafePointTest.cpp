#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace
{
// Reads one text from the store's file the way a second program would, beside the running game.
std::string PeekText(const std::filesystem::path& dataDir, const std::string& key)
{
    sqlite3* db = nullptr;
    std::string text;
    std::string file = (dataDir / KeyValueStore::kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT text FROM kv WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK)
        {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
                text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}
} // namespace

TEST(SafePoints, AFinishedLayerSurvivesAKilledGame)
{
    TempDataDir data("safepoint");
    // The bot paints on after the ground, so only a save at the safe point can keep the layer.
    RunningGame game("--headless --seconds 120 --level 40-1 --autoplay " + data.Arg());
    ASSERT_TRUE(game.WaitForLine("layer One finished")) << game.output;
    // Polled while the game runs, up to a minute: on a loaded machine the save may take seconds
    // to reach the disk. The cap keeps a game stuck on its full output pipe from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool saved = false;
    while (!saved && game.Running() && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        saved = PeekText(data.path, "UserMapRecord").find("\"groundFinished\":true") != std::string::npos;
    }
    game.Kill();
    EXPECT_TRUE(saved) << "the finished ground layer was not saved while the game ran";

    KeyValueStore store(data.path);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    EXPECT_NE(store.GetText("UserMapRecord").find("\"groundFinished\":true"), std::string::npos);
    EXPECT_NE(store.GetText("Replay").find("40-1"), std::string::npos);
}
