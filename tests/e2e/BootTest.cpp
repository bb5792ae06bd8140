#include "e2e/RunGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

TEST(Boot, RunsOneStepPerFrameAndEndsInTheMapInterface)
{
    TempDataDir data("boot");
    GameRun run = RunGame("--headless --frames 120 --fixed-dt 0.016666 --log-level info " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[info] awake"), 0u) << run.output;

    std::regex stepLine(R"(boot step (\d+) at frame (\d+))");
    std::vector<int> steps, frames;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), stepLine), end; it != end; ++it)
    {
        steps.push_back(std::stoi((*it)[1]));
        frames.push_back(std::stoi((*it)[2]));
    }
    ASSERT_GE(steps.size(), 3u) << run.output;
    for (size_t i = 1; i < steps.size(); ++i)
    {
        EXPECT_LT(steps[i - 1], steps[i]) << "steps out of order";
        // Steps 5, 6 and 14 go straight on to the next step in the same frame.
        int previous = steps[i - 1];
        int expectedGap = previous == 5 || previous == 6 || previous == 14 ? 0 : 1;
        EXPECT_EQ(frames[i], frames[i - 1] + expectedGap) << "step " << steps[i] << " frame";
    }
    EXPECT_EQ(steps.back(), 15);
    EXPECT_LT(run.output.find("boot step 15"), run.output.find("boot finished"));
    EXPECT_LT(run.output.find("boot finished"), run.output.find("application quit"));
    EXPECT_TRUE(std::filesystem::exists(data.path / "prefs.db"));
}

TEST(Boot, TheLogIsQuietByDefault)
{
    TempDataDir data("quiet");
    GameRun run = RunGame("--headless --frames 20 --fixed-dt 0.016666 " + data.Arg());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
}

TEST(CommandLine, AnswersLikeAUserExpects)
{
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: isopaint"), std::string::npos);
    GameRun version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("isopaint ", 0), 0u);
    GameRun bad = RunGame("--headless --frames nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("bad value 'nope' for --frames"), std::string::npos);
    EXPECT_NE(bad.output.find("usage: isopaint"), std::string::npos);
    GameRun missing = RunGame("--headless --frames 5 --input /nonexistent/input.txt");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("/nonexistent/input.txt"), std::string::npos) << missing.output;
}

TEST(CommandLine, ALevelThatCannotBeOpenedIsAFailedRun)
{
    TempDataDir data("bad-level");
    GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 3000 --level 99-9 --autoplay " + data.Arg());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--level 99-9"), std::string::npos) << run.output;
}
