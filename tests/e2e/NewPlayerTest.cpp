/*
 * Plays one scripted first run and then checks what it left behind: the log, three saved records
 * and the analytics events. The Play call has to come first, because Record and Events are read
 * afterwards for the same player. The records must agree with each other, so one finished level
 * shows up as map flags, stars, spent buckets and a single start and finish event.
 */
#include "e2e/Journey.h"

#include <gtest/gtest.h>

TEST(NewPlayer, AFirstRunFollowsTheTutorialToItsEnd)
{
    Journey player("new-player");
    GameRun run = player.Play("--autoplay new-player --ads instant");
    EXPECT_NE(run.output.find("autoplay: new player finished the tutorial"), std::string::npos) << run.output;
    // The tutorial level is painted, and nothing beyond the first run was played.
    EXPECT_EQ(run.output.find("autoplay: 40-2"), std::string::npos) << run.output;

    const nlohmann::json tutorial = player.Record("TutorialRecord");
    // The fallback is the opposite of the expected value, so a missing key fails the check.
    EXPECT_EQ(tutorial["m_tutorialDict"].value("StepClickMapAnyWhere", false), true) << tutorial;
    EXPECT_EQ(tutorial.value("isTutorialFinished", false), true) << tutorial;

    const nlohmann::json maps = player.Record("UserMapRecord");
    const nlohmann::json& first = maps["m_MapRecord"]["40-1"];
    EXPECT_EQ(first.value("isFinish", false), true) << maps;
    EXPECT_EQ(first.value("groundFinished", false), true);
    EXPECT_EQ(first.value("scene1Finished", false), true);
    EXPECT_EQ(maps.value("totalFinishedLvNum", 0), 1);
    EXPECT_EQ(maps["m_MapRecord"].size(), 1u) << maps;

    // A star per layer, counted in the total, the pack and the level; a bucket per tile, and the
    // recovery countdown running since the first one.
    const nlohmann::json economy = player.Record("EconomyRecord");
    EXPECT_EQ(economy.value("CurrentStarPoint", 0), 3) << economy;
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("40", 0), 3) << economy;
    EXPECT_EQ(economy["smallMapToUnLockedStar"].value("40-1", 0), 3) << economy;
    int tiles = 0;
    for (const auto& [layer, count] : LayerTiles("40-1"))
        tiles += count;
    // With zero tiles the next check would expect a full 240 and accept a run that spent nothing.
    ASSERT_GT(tiles, 0);
    // If the layers held 20, 15 and 10 tiles, 195 buckets would have to remain.
    EXPECT_EQ(economy.value("PaintBucket", 0), 240 - tiles) << economy;
    EXPECT_NE(economy.value("PBTriggerRecoverUnixTime", std::string("0")), "0") << economy;

    const std::vector<nlohmann::json> starts = player.Events("game_start");
    ASSERT_EQ(starts.size(), 1u);
    // The whole object is compared, so an extra parameter fails too.
    EXPECT_EQ(starts[0]["params"], (nlohmann::json{{"stage", "40-1"}, {"bucket", 240}}));
    const std::vector<nlohmann::json> finishes = player.Events("game_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["params"]["status"], "1");
    EXPECT_TRUE(player.Events("game_return").empty());
}
