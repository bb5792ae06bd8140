/*
 * Runs the real game headless with its autoplay options and judges it from outside, by its exit
 * code, its output and the records it leaves in the data folder. Each test has a TempDataDir of
 * its own and opens the store there after RunGame has returned, so the records it reads are those
 * of that run.
 */
#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// The search resumes one character after each hit, so overlapping matches count too: "aa" in
// "aaaa" gives 3.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Autoplay, PaintsLevel40_1ToTheEndAndTheReplayEndsTheRun)
{
    TempDataDir data("autoplay");
    // The frame cap only guards against a hang; the bot ends the run long before it.
    GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 20000 --level 40-1 --autoplay " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* layer : {"One", "Two", "Three"})
        EXPECT_EQ(Count(run.output, std::string("autoplay: 40-1 layer ") + layer + " finished"), 1)
            << layer << "\n"
            << run.output;
    // The line break in the pattern leaves out the closing "finished and replayed" line. More than
    // three hits means there are lines beyond one for each of the three layers.
    EXPECT_GT(Count(run.output, " finished\n"), 3) << "one line per number";
    EXPECT_NE(run.output.find("autoplay: 40-1 finished and replayed"), std::string::npos) << run.output;

    KeyValueStore store(data.path);
    auto records = nlohmann::json::parse(store.GetText("UserMapRecord"));
    const auto& level = records["m_MapRecord"]["40-1"];
    EXPECT_TRUE(level["isFinish"].get<bool>());
    EXPECT_EQ(records["totalFinishedLvNum"].get<int>(), 1);
    auto replay = nlohmann::json::parse(store.GetText("Replay"));
    // One step for each cell of an 8 x 8 ground.
    EXPECT_EQ(replay["m_allLevelPaintedSteps"]["40-1"]["m_PaintedSteps"]["One"].size(), 64u);
}

TEST(Autoplay, StopsAfterTheLayerItIsGivenAndKeepsThatProgress)
{
    TempDataDir data("autoplay-until");
    GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 20000 --level 40-1 --autoplay-until One " +
                          data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: 40-1 stopped after layer One"), std::string::npos) << run.output;
    // The run must end before the next layer is done, not merely print the stop line on its way.
    EXPECT_EQ(run.output.find("layer Two finished"), std::string::npos) << run.output;

    KeyValueStore store(data.path);
    auto records = nlohmann::json::parse(store.GetText("UserMapRecord"));
    const auto& level = records["m_MapRecord"]["40-1"];
    EXPECT_TRUE(level["groundFinished"].get<bool>());
    EXPECT_FALSE(level["scene1Finished"].get<bool>());
}

TEST(Autoplay, AnUnknownLevelEndsTheRunWithAClearError)
{
    TempDataDir data("autoplay-unknown");
    GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 2000 --level 40-99 --autoplay " + data.Arg());
    EXPECT_NE(run.output.find("--level 40-99: there is no such level in the level packs"), std::string::npos)
        << run.output;
}
} // namespace
