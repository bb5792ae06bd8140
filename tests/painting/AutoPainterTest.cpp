/*
 * Runs the autoplay bot on real levels by stepping frames and judges it by the level record, the
 * buckets left, the lines it reports and whether it asks the engine to quit. LevelRunner opens a
 * level and AutoPainter then paints it layer by layer and waits for the replay. A run can also
 * stop after a given layer, go straight to the replay of a finished level, or follow the player
 * without ever quitting.
 */
#include "PaintingFixture.h"
#include "painting/LevelRunner.h"

namespace
{
class AutoPainterTest : public PaintingFixture
{
protected:
    AutoPainterTest() { GameState::SetState(GState::MapUI); }

    // Without a layer the bot paints the whole level; with one it ends the run after that layer.
    // Its report lines are collected in lines, so the fixture must outlive the bot's last report.
    AutoPainter* Bot(std::optional<MapType> until = std::nullopt)
    {
        AutoPainter* bot = AutoPainter::Create(until);
        bot->report = [this](const std::string& line) { lines.push_back(line); };
        return bot;
    }
    // Frames until the run asks to end; false when it never does.
    bool RunToQuit(int maxFrames = 3000)
    {
        // The frame limit turns a bot that hangs into a failed test instead of an endless one.
        for (int i = 0; i < maxFrames && !engine.QuitRequested(); ++i)
            Step();
        return engine.QuitRequested();
    }
    int Count(const std::string& part) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line)
                                              { return line.find(part) != std::string::npos; }));
    }
    std::vector<std::string> lines;
};

TEST(AutoPainterLayerTest, LayersAreNamedByKeyTypeOrNumber)
{
    // Each successful parse expects a value other than the one layer already holds, so a parse
    // that returns true without writing is caught.
    MapType layer = MapType::MapGround;
    EXPECT_TRUE(AutoPainter::ParseLayer("Two", layer));
    EXPECT_EQ(layer, MapType::MapScene);
    EXPECT_TRUE(AutoPainter::ParseLayer("MapScene2", layer));
    EXPECT_EQ(layer, MapType::MapScene2);
    EXPECT_TRUE(AutoPainter::ParseLayer("1", layer));
    EXPECT_EQ(layer, MapType::MapGround);
    EXPECT_FALSE(AutoPainter::ParseLayer("Four", layer));
    EXPECT_FALSE(AutoPainter::ParseLayer("", layer));
}

TEST_F(AutoPainterTest, PaintsALevelThroughThePointerAndEndsAfterItsReplay)
{
    LevelRunner::OpenLevel("3-2");
    Bot();
    // Read before the first step, so the difference of 68 is what the run itself uses up.
    const int buckets = Buckets();
    ASSERT_TRUE(RunToQuit());
    MapRecord* record = mgr->GameUserData()->GetMapRecord().GetLevelRecord("3-2");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isFinish);
    EXPECT_EQ(Buckets(), buckets - 68);
    EXPECT_EQ(Count("number"), 6);
    for (const char* layer : {"layer One finished", "layer Two finished", "layer Three finished"})
        EXPECT_EQ(Count(layer), 1) << layer;
    EXPECT_EQ(lines.back(), "autoplay: 3-2 finished and replayed");
    EXPECT_FALSE(GameReplay::Instance()->IsRuning());
    EXPECT_TRUE(Logged("回放结束"));
    EXPECT_EQ(CountLogged(LogLevel::Error), 0);
}

TEST_F(AutoPainterTest, StopsAfterTheLayerItWasGiven)
{
    LevelRunner::OpenLevel("3-1");
    // Only the ground is asked for, so its flag is set while scene1Finished stays false and no
    // replay is reported.
    Bot(MapType::MapGround);
    ASSERT_TRUE(RunToQuit());
    MapRecord* record = mgr->GetMapRecord();
    EXPECT_TRUE(record->groundFinished);
    EXPECT_FALSE(record->scene1Finished);
    EXPECT_EQ(lines.back(), "autoplay: 3-1 stopped after layer One");
}

TEST_F(AutoPainterTest, ALevelFinishedInAnEarlierRunIsOnlyReplayed)
{
    MapRecord finished;
    finished.levelName = "3-1";
    finished.groundFinished = finished.scene1Finished = finished.isFinish = true;
    mgr->GameUserData()->GetMapRecord().m_MapRecord.Set("3-1", finished);
    // One step is enough for the replay to last its full 2.00 s; without any recorded step it
    // would end at once.
    GameReplay::Instance()->AddPaintedStep("3-1", "One", "0,0");
    LevelRunner::OpenLevel("3-1");
    Bot();
    const int buckets = Buckets();
    ASSERT_TRUE(RunToQuit());
    // Nothing is painted in this run, so no bucket is used.
    EXPECT_EQ(Buckets(), buckets);
    EXPECT_EQ(lines, (std::vector<std::string>{"autoplay: 3-1 replay lasted 2.00 s",
                                               "autoplay: 3-1 finished and replayed"}));
    EXPECT_TRUE(Logged("回放结束"));
}

// Following the player, the bot never ends the run: it waits off a level for as long as the player
// likes, and paints each level that starts to its end.
TEST_F(AutoPainterTest, ABotThatFollowsThePlayerPaintsEachLevelThatStarts)
{
    AutoPainter* bot = Bot();
    bot->quitWhenDone = false;
    for (const std::string level : {"3-1", "3-2"})
    {
        GameState::SetState(GState::MapUI);
        // Waits one second longer than the stall limit, counting 60 frames to a second. Time spent
        // off a level must not count as a stall, which the Failed check at the end confirms.
        Frames(static_cast<int>(AutoPainter::kStallSeconds * 60) + 60);
        LevelRunner::OpenLevel(level);
        const MapRecord* record = nullptr;
        // Done alone could still be the answer for the level before, so the loop also waits for
        // this level's own record. The record is looked up again after each step because it may
        // not exist yet.
        for (int i = 0; i < 3000 && !(bot->Done() && record && record->isFinish); ++i)
        {
            Step();
            record = mgr->GameUserData()->GetMapRecord().GetLevelRecord(level);
        }
        ASSERT_NE(record, nullptr) << level;
        EXPECT_TRUE(record->isFinish) << level;
        EXPECT_TRUE(bot->Done()) << level;
        EXPECT_EQ(lines.back(), "autoplay: " + level + " finished and replayed");
    }
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_FALSE(bot->Failed());
    EXPECT_EQ(CountLogged(LogLevel::Error), 0);
}

TEST_F(AutoPainterTest, AnUnknownLevelIsReportedAndOnlyTheFlagFailsTheRun)
{
    LevelRunner* flag = LevelRunner::OpenLevel("3-9");
    LevelRunner* badName = LevelRunner::OpenLevel("x");
    LevelRunner* link = LevelRunner::OpenLevel("3-9");
    // origin takes the place of "--level" at the start of the message. With failsRun off, the same
    // unknown level is logged but Failed stays false.
    link->origin = "deep link level";
    link->failsRun = false;
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_FALSE(engine.QuitRequested()) << "the player stays on the pack list";
    EXPECT_TRUE(Logged("--level 3-9: there is no such level in the level packs"));
    EXPECT_TRUE(Logged("--level x: a level name is a pack id"));
    EXPECT_TRUE(Logged("deep link level 3-9: there is no such level in the level packs"));
    EXPECT_TRUE(flag->Failed());
    EXPECT_TRUE(badName->Failed());
    EXPECT_FALSE(link->Failed());
}
} // namespace
