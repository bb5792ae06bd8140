#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

TEST(NewPlayer, AFirstRunFollowsTheTutorialToItsEnd)
{
    TempDataDir data("new-player");
    GameRun run = RunGame(
        "--headless --fixed-dt 0.016666 --frames 100000 --autoplay new-player --ads instant " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: new player finished the tutorial"), std::string::npos) << run.output;
    // The tutorial level is painted, and nothing beyond the first run was played.
    EXPECT_EQ(run.output.find("autoplay: 40-2"), std::string::npos) << run.output;

    KeyValueStore store(data.path);
    std::string tutorial = store.GetText("TutorialRecord");
    EXPECT_NE(tutorial.find("\"StepClickMapAnyWhere\":true"), std::string::npos) << tutorial;
    EXPECT_NE(tutorial.find("\"isTutorialFinished\":true"), std::string::npos) << tutorial;
    EXPECT_NE(store.GetText("UserMapRecord").find("\"levelName\":\"40-1\",\"isFinish\":true"),
              std::string::npos);
}
