#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <string>

// The game played as on a phone (--mobile): the platform says it is mobile, so the pointer of each
// frame goes to the world only while no touch is over the interface, and the bots press with
// the first finger, as a phone's player does. Each case runs on the desktop's rules too, so the
// two are seen to agree.
namespace
{
struct Platform
{
    const char* name;
    const char* flags;
};
constexpr Platform kPlatforms[] = {{"desktop", ""}, {"phone", "--mobile"}};
} // namespace

TEST(MobileTouch, ANewPlayerPlaysTheTutorialWithAFingerAsOnTheDesktop)
{
    for (const Platform& platform : kPlatforms)
    {
        SCOPED_TRACE(platform.name);
        Journey player(std::string("mobile-tutorial-") + platform.name);
        const GameRun run = player.Play(std::string(platform.flags) + " --autoplay new-player --ads instant");
        EXPECT_NE(run.output.find("autoplay: new player finished the tutorial"), std::string::npos)
            << run.output;
        const nlohmann::json tutorial = player.Record("TutorialRecord");
        EXPECT_EQ(tutorial.value("isTutorialFinished", false), true) << tutorial;
        // Every tile of the tutorial's picture was painted by the finger's drags, a bucket each.
        const nlohmann::json first = player.Record("UserMapRecord")["m_MapRecord"]["40-1"];
        EXPECT_EQ(first.value("isFinish", false), true) << first;
        int tiles = 0;
        for (const auto& [layer, count] : LayerTiles("40-1"))
            tiles += count;
        EXPECT_EQ(player.Record("EconomyRecord").value("PaintBucket", 0), 240 - tiles);
    }
}

TEST(MobileTouch, TheBotsFingerPaintsALevelToItsEnd)
{
    for (const Platform& platform : kPlatforms)
    {
        SCOPED_TRACE(platform.name);
        Journey player(std::string("mobile-level-") + platform.name);
        const GameRun run =
            player.Play(std::string(platform.flags) + " --log-level info --autoplay --level 2-9");
        EXPECT_NE(run.output.find("autoplay: 2-9 finished and replayed"), std::string::npos) << run.output;
        EXPECT_EQ(player.Record("UserMapRecord")["m_MapRecord"]["2-9"].value("isFinish", false), true);
    }
}

TEST(MobileTouch, MobileIsOnlyForAHeadlessRun)
{
    const GameRun run = RunGame("--mobile --frames 1");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("option --mobile needs --headless"), std::string::npos) << run.output;
}
