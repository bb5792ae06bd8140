#include "e2e/Journey.h"

#include <gtest/gtest.h>

namespace
{
// Writes `text` under `key` in the store of a data folder, as an earlier run would have left it.
void Store(const std::filesystem::path& data, const std::string& key, const std::string& text)
{
    KeyValueStore store(data);
    store.SetText(key, text);
    store.Save();
    store.Flush();
}
} // namespace

// The app may go to the background at any frame of the boot; when it comes back the economy
// still starts from the stored record and the table row.
TEST(Economy, APauseAtAnyBootFrameKeepsTheStoredBucketsAndCapacity)
{
    Journey player("economy-pause");
    // 50 buckets held and 30 capacity bought on top of the table's 120; no countdown running.
    Store(player.Path(), "EconomyRecord",
          R"({"CurrentStarPoint":0,"PaintBucket":50,"LimitBucket":30,"PBTriggerRecoverUnixTime":"0",)"
          R"("MaptoUnLockedStar":{},"smallMapToUnLockedStar":{}})");
    const std::filesystem::path hud = player.Path() / "hud.json";
    // The boot runs from frame 1 to frame 12; a pause of one frame and a longer one at each.
    for (int pause = 1; pause <= 14; ++pause)
    {
        for (int length : {1, 4})
        {
            SCOPED_TRACE("paused at frame " + std::to_string(pause) + " for " + std::to_string(length));
            GameRun run = player.Play("--frames 60 --start-time 1798000000 --pause-at " +
                                      std::to_string(pause) + " --resume-at " +
                                      std::to_string(pause + length) + " --layout-report 50:" + hud.string());
            EXPECT_EQ(HudText(hud, "PaintBucketNum"), "50/150") << run.output;
            const nlohmann::json record = player.Record("EconomyRecord");
            EXPECT_EQ(record.value("PaintBucket", 0), 50) << record;
            EXPECT_EQ(record.value("LimitBucket", 0), 30) << record;
        }
    }
}
