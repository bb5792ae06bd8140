#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The shipped tables: a new player's capacity, and a cycle of 300 s that gives back 20 buckets.
constexpr int kCapacity = 240;
constexpr int kCycleSeconds = 300;
constexpr int kPerCycle = 20;

int64_t StoredSeconds(const nlohmann::json& record, const char* key)
{
    return std::stoll(record.value(key, std::string("0")));
}
} // namespace

// A player who spends buckets, closes the game and comes back later: the buckets of every whole
// cycle since the countdown started come back, and a cycle cut short goes on where it was.
TEST(AwayPlayer, GetsTheBucketsOfTheWholeCyclesSpentAway)
{
    struct Case
    {
        const char* name;
        int64_t awaySeconds;
    };
    // 800 s leaves more than half a cycle over, so rounding the cycles would credit one too many.
    const Case cases[] = {{"an hour", 3600}, {"ten minutes", 600}, {"800 s", 800}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Journey player("away");
        player.Play("--autoplay new-player --start-time 1798000000");
        const nlohmann::json before = player.Record("EconomyRecord");
        const int held = before.value("PaintBucket", 0);
        const int64_t countdownStart = StoredSeconds(before, "PBTriggerRecoverUnixTime");
        const int64_t quit = StoredSeconds(player.Record("CommonRecord"), "offLineUnixTime");
        ASSERT_LT(held, kCapacity);
        ASSERT_GT(countdownStart, 0);

        const std::filesystem::path hud = player.Path() / "hud.json";
        GameRun back = player.Play("--frames 60 --log-level info --layout-report 50:" + hud.string() +
                                   " --start-time " + std::to_string(quit + c.awaySeconds));

        const int64_t elapsed = quit + c.awaySeconds - countdownStart;
        const int64_t cycles = elapsed / kCycleSeconds;
        EXPECT_NE(back.output.find("此次离线获得的颜料桶数量是-->" + std::to_string(cycles * kPerCycle)),
                  std::string::npos)
            << back.output;
        const int expected = std::min<int>(kCapacity, held + int(cycles) * kPerCycle);
        const nlohmann::json after = player.Record("EconomyRecord");
        EXPECT_EQ(after.value("PaintBucket", 0), expected) << after;
        EXPECT_EQ(HudText(hud, "PaintBucketNum"), std::to_string(expected) + "/" + std::to_string(kCapacity));
        if (expected == kCapacity)
        {
            EXPECT_EQ(HudText(hud, "PaintBucketNumRecover"), "FULL");
            continue;
        }
        // The broken cycle resumes: its start moves on by the cycles credited, and the HUD counts
        // down what is left of it.
        EXPECT_NEAR(double(StoredSeconds(after, "PBTriggerRecoverUnixTime")),
                    double(countdownStart + cycles * kCycleSeconds), 1.0)
            << after;
        const int64_t left = kCycleSeconds - elapsed % kCycleSeconds - 1;
        const std::string countdown = HudText(hud, "PaintBucketNumRecover");
        ASSERT_EQ(countdown.size(), 5u) << countdown;
        const int64_t shown = std::stoll(countdown.substr(0, 2)) * 60 + std::stoll(countdown.substr(3));
        EXPECT_NEAR(double(shown), double(left), 1.0) << countdown;
    }
}
