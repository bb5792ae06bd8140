#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(SafePoints, AFinishedLayerSurvivesAKilledGame)
{
    TempDataDir data("safepoint");
    RunningGame game("--headless --seconds 60 --level 40-1 --autoplay-until One " + data.Arg());
    ASSERT_TRUE(game.WaitForLine("layer One finished")) << game.output;
    // The save waits for the pointer to lift after the last tile; a few frames are plenty.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Kill();

    KeyValueStore store(data.path);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    std::string records = store.GetText("UserMapRecord");
    EXPECT_NE(records.find("\"groundFinished\":true"), std::string::npos) << records.substr(0, 400);
    EXPECT_NE(store.GetText("Replay").find("40-1"), std::string::npos);
}
