/*
 * Covers the recording, storing and replaying of painted steps. The first half works on
 * LevelReplayData alone: its JSON must match a plain tree dump after every kind of change, and
 * damaged text must still give the levels that can be read. The second half uses GameReplay with a
 * store and an open level, steps time by hand and checks which tiles are shown at which moment. A
 * replay needs a finished level on screen and steps recorded under the level's name.
 */
#include "PaintingFixture.h"
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <utility>

namespace
{
TEST(ReplayDataTest, AStepIsRecordedOncePerLayerAndStoredInItsShape)
{
    LevelReplayData data;
    EXPECT_TRUE(data.AddStep("1-2", "One", "3,4"));
    EXPECT_TRUE(data.AddStep("1-2", "One", "3,5"));
    // The same cell in the same layer is refused and the return value says so; the order of the
    // first recording stays.
    EXPECT_FALSE(data.AddStep("1-2", "One", "3,4"));
    EXPECT_TRUE(data.AddStep("1-2", "Two", "2,2"));
    EXPECT_TRUE(data.AddStep("1-2", "Three", "3,4")) << "layers are separate";
    // After clearing, the same cells are accepted again. Layer Three is not recorded anew, so it
    // must be missing from the JSON below.
    data.ClearLvStep("1-2");
    data.AddStep("1-2", "One", "3,4");
    data.AddStep("1-2", "One", "3,5");
    data.AddStep("1-2", "Two", "2,2");
    EXPECT_EQ(data.ToJson(),
              R"({"m_allLevelPaintedSteps":{"1-2":{"m_PaintedSteps":{"One":["3,4","3,5"],"Two":["2,2"]}}}})");
    EXPECT_EQ(data.GetLevelPaintedStep("1-2").GetPaintedSteps("Three"), nullptr);

    std::vector<std::string> problems;
    LevelReplayData back = LevelReplayData::FromJson(data.ToJson(), problems);
    EXPECT_EQ(back.ToJson(), data.ToJson());
    // An empty text is a replay without steps and not damage, so it adds no problem.
    EXPECT_TRUE(LevelReplayData::FromJson("", problems).m_allLevelPaintedSteps.Empty());
    EXPECT_TRUE(problems.empty());
}

TEST(ReplayDataTest, DamagedTextsKeepTheLevelsThatRead)
{
    // levels lists the names expected to survive reading text, in their order.
    struct Case
    {
        std::string text;
        std::vector<std::string> levels;
    };
    // One sound level entry without outer braces, to be joined with a damaged neighbour in the
    // rows below.
    const char* good = R"("1-2":{"m_PaintedSteps":{"One":["0,0"]}})";
    // The first three rows break the document itself, so no level survives. The others put the
    // damage before or after the good entry: a string where a list belongs, a number as a cell,
    // text cut off in the middle, a name with the byte 0xFF that UTF-8 never contains, and an
    // unexpected second key.
    const Case cases[] = {
        {"{", {}},
        {"[1]", {}},
        {R"({"m_allLevelPaintedSteps":[]})", {}},
        {R"({"m_allLevelPaintedSteps":{"1-1":{"m_PaintedSteps":{"One":"3,4"}},)" + std::string(good) + "}}",
         {"1-2"}},
        {R"({"m_allLevelPaintedSteps":{"1-1":{"m_PaintedSteps":{"One":[3]}},)" + std::string(good) + "}}",
         {"1-2"}},
        {R"({"m_allLevelPaintedSteps":{)" + std::string(good) + R"(,"1-3":{"m_Pai)", {"1-2"}},
        {R"({"m_allLevelPaintedSteps":{)" + std::string(good) + ",\"1-\xFF\":{}}}", {"1-2"}},
        {R"({"m_allLevelPaintedSteps":{)" + std::string(good) + R"(},"m_allLevelPaintedStepz":{}})", {"1-2"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> problems;
        LevelReplayData data = LevelReplayData::FromJson(c.text, problems);
        // Keeping the good levels must not hide the damage, so every row has to report a problem.
        EXPECT_FALSE(problems.empty()) << c.text;
        std::vector<std::string> levels;
        for (const auto& [name, steps] : data.m_allLevelPaintedSteps)
            levels.push_back(name);
        EXPECT_EQ(levels, c.levels) << c.text;
    }
}

// The stored text as a whole document tree dumps it, which is how it has always been written.
std::string TreeDump(const LevelReplayData& data)
{
    using Json = nlohmann::ordered_json;
    // ordered_json keeps keys in insertion order, while the library's default type would sort them
    // and the dump would no longer follow the order of the steps.
    Json levels = Json::object();
    for (const auto& [lvName, steps] : data.m_allLevelPaintedSteps)
    {
        // A level entry without data is written as JSON null, which differs from a level with no
        // layers.
        if (!steps)
        {
            levels[lvName] = nullptr;
            continue;
        }
        Json layers = Json::object();
        for (const auto& [layer, cells] : steps->m_PaintedSteps)
            layers[layer] = cells;
        levels[lvName] = Json{{"m_PaintedSteps", std::move(layers)}};
    }
    Json root = Json::object();
    root["m_allLevelPaintedSteps"] = std::move(levels);
    // Indent -1 gives one line without spaces. The false leaves UTF-8 characters unescaped, and
    // the replace handler puts U+FFFD in place of invalid bytes, where the default handler would
    // throw.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(ReplayDataTest, TheTextIsTheTreeDumpEvenForOddNames)
{
    LevelReplayData data;
    data.AddStep("1-1", "One", "0,0");
    // Covers the characters JSON must escape: quote, backslash, the short escapes and other
    // control bytes. 0x7f is there because it needs no escape.
    data.AddStep("q\"uo\\te", "One", "\b\f\n\r\t\x01\x1f\x7f");
    // Valid UTF-8 in the names, but broken bytes in the cell: a stray 0xFF, a lead byte followed
    // by a bracket and a three-byte character cut short.
    data.AddStep("9\xC3\xA9-1", "\xE6\x98\x9F", "\xFF\xC3(\xE2\x82");
    data.m_allLevelPaintedSteps.Set("null", std::nullopt);
    data.m_allLevelPaintedSteps.Set("empty", ReplayData());
    data.GetLevelPaintedStep("no-cells").m_PaintedSteps.Set("Two", {});
    EXPECT_EQ(data.ToJson(), TreeDump(data));
    EXPECT_EQ(data.WriteForSave(), TreeDump(data));
    // Nothing changed since the save before, so this one may reuse its texts and must still give
    // the same result.
    EXPECT_EQ(data.WriteForSave(), TreeDump(data)) << "copied texts";
}

// Each kind of change, saved after the one before it: every save is the full write of the same
// steps and reads back to them.
TEST(ReplayDataTest, ASaveAfterEachKindOfChangeIsTheFullWrite)
{
    LevelReplayData data;
    // Six levels, 1-0 to 1-5, each with cells 0 and 2 in layer Two and cells 1 and 3 in layer One.
    for (int i = 0; i < 6; ++i)
        for (int cell = 0; cell < 4; ++cell)
            data.AddStep("1-" + std::to_string(i), cell % 2 ? "One" : "Two", "0," + std::to_string(cell));
    data.m_allLevelPaintedSteps.Set("1-9", std::nullopt);
    // The entries run in this order on the same data and build on each other: 1-4 has to be
    // removed before it can be painted again, and 1-9 has to be null until it is painted. Moving
    // an entry changes what it tests.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a step added", [&] { data.AddStep("1-2", "One", "5,5"); }},
        {"a step of a new level", [&] { data.AddStep("2-1", "Three", "1,1"); }},
        {"a null entry painted", [&] { data.AddStep("1-9", "One", "0,0"); }},
        {"a level cleared", [&] { data.ClearLvStep("1-3"); }},
        {"a level removed", [&] { data.m_allLevelPaintedSteps.Erase("1-4"); }},
        {"a level replaced", [&] { data.m_allLevelPaintedSteps.Set("1-0", ReplayData()); }},
        {"a removed level painted again", [&] { data.AddStep("1-4", "One", "7,7"); }},
        {"steps changed through the map",
         [&] { (*data.m_allLevelPaintedSteps.Find("1-5"))->AddStep("One", "9,9"); }},
        {"all levels walked for changing",
         [&]
         {
             // The change is made through a reference from the loop and not through AddStep, so a
             // save that reuses the earlier text of 1-1 would be wrong.
             for (auto& [name, steps] : data.m_allLevelPaintedSteps)
                 if (steps && name == "1-1")
                     steps->ClearStep();
         }},
        {"the whole replay reset", [&] { data.ClearAllSteps(); }},
        {"a step after the reset", [&] { data.AddStep("1-2", "One", "5,5"); }},
        {"the whole replay read again",
         [&]
         {
             // The new data has a level 1-2 as well, but with the cell 4,4 in place of 5,5, so
             // text kept from before the reading would show up.
             std::vector<std::string> problems;
             data = LevelReplayData::FromJson(
                 R"({"m_allLevelPaintedSteps":{"1-2":{"m_PaintedSteps":{"One":["4,4"]}}}})", problems);
         }},
    };
    for (const auto& [what, change] : changes)
    {
        change();
        // Saved once per change, so that each save follows directly on the state the last one left
        // behind.
        const std::string saved = data.WriteForSave();
        EXPECT_EQ(saved, TreeDump(data)) << what;
        std::vector<std::string> problems;
        EXPECT_EQ(LevelReplayData::FromJson(saved, problems).ToJson(), saved) << what;
        EXPECT_TRUE(problems.empty()) << what;
    }
}

// Adds the replay to the painting fixture and notes in order when the completion callback and the
// OnReplayFinished event arrive. The callback is expected first.
class GameReplayTest : public PaintingFixture
{
protected:
    GameReplayTest()
    {
        GameResponse::OnReplayFinished.Add(Delegate<>::Keyed(this, 1, [this] { order.push_back("event"); }));
    }
    GameReplay* Replay() { return GameReplay::Instance(); }
    // 8 ground tiles, then the tiles of "flower" ("Two" 3,4) and "boat" ("Three" 3,4).
    void RecordTenSteps()
    {
        for (int y = 0; y < 8; ++y)
            Replay()->AddPaintedStep("3-2", "One", "1," + std::to_string(y));
        Replay()->AddPaintedStep("3-2", "Two", "3,4");
        Replay()->AddPaintedStep("3-2", "Three", "3,4");
    }
    // A finished level on screen, as the replay finds it.
    void OpenFinished()
    {
        // The first opening creates the record, the loops mark every number and tile as done, and
        // the second opening builds the level from that record. The ASSERT at the end leaves only
        // this helper, so a test would go on after it fails.
        OpenLevel("3-2");
        MapRecord& record = *mgr->GetMapRecord();
        for (auto& [key, numbers] : record.numberFinishedDict)
            for (auto& [number, done] : numbers)
                done = true;
        for (auto& [key, numbers] : record.checkColDict)
            for (auto& [number, tiles] : numbers)
                for (TileRecord& tile : tiles)
                    tile.isCol = true;
        OpenLevel("3-2");
        ASSERT_TRUE(mgr->GetMapRecord()->isFinish);
    }
    // Painted means that the colour sprite is on and the default one off. A false result covers
    // both an unpainted tile and a cell with neither sprite, so tests for an empty cell check
    // defaultSp too.
    static bool Shown(ISOTileData* tile) { return tile->colorSp->Enabled() && !tile->defaultSp->Enabled(); }
    std::vector<std::string> order;
};

TEST_F(GameReplayTest, StepsSurviveASaveAndAnUnreadableTextIsKeptAside)
{
    Replay()->AddPaintedStep("3-2", "One", "0,0");
    Replay()->SaveData();
    EXPECT_EQ(store.GetText("Replay"),
              R"({"m_allLevelPaintedSteps":{"3-2":{"m_PaintedSteps":{"One":["0,0"]}}}})");
    // Emptied in memory so that the steps found after GetData can only come from the store.
    Replay()->m_LvReplayData.ClearAllSteps();
    Replay()->GetData();
    EXPECT_EQ(*Replay()->m_LvReplayData.GetLevelPaintedStep("3-2").GetPaintedSteps("One"),
              std::vector<std::string>{"0,0"});

    // Text cut off after the key. Reading it leaves no steps, but the text itself must survive
    // under Replay.corrupt.
    store.SetText("Replay", "{\"m_allLevelPaintedSteps\":");
    Replay()->GetData();
    EXPECT_TRUE(Replay()->m_LvReplayData.m_allLevelPaintedSteps.Empty());
    EXPECT_EQ(store.GetText("Replay.corrupt"), "{\"m_allLevelPaintedSteps\":");
    EXPECT_TRUE(Logged("Replay.corrupt"));
}

TEST_F(GameReplayTest, EverySaveStoresTheStepsSoFarAcrossAReadAgain)
{
    Replay()->AddPaintedStep("3-1", "One", "0,0");
    Replay()->AddPaintedStep("3-2", "One", "0,0");
    Replay()->SaveData();
    Replay()->AddPaintedStep("3-2", "One", "0,1");
    Replay()->SaveData();
    EXPECT_EQ(store.GetText("Replay"),
              R"({"m_allLevelPaintedSteps":{"3-1":{"m_PaintedSteps":{"One":["0,0"]}},)"
              R"("3-2":{"m_PaintedSteps":{"One":["0,0","0,1"]}}}})");
    // Replaces the stored text behind the replay's back. After GetData the earlier steps of 3-2
    // must be gone, so the last save holds only 0,2 for it, next to the 1,1 read for 3-1.
    store.SetText("Replay", R"({"m_allLevelPaintedSteps":{"3-1":{"m_PaintedSteps":{"One":["1,1"]}}}})");
    Replay()->GetData();
    Replay()->AddPaintedStep("3-2", "One", "0,2");
    Replay()->SaveData();
    EXPECT_EQ(store.GetText("Replay"),
              R"({"m_allLevelPaintedSteps":{"3-1":{"m_PaintedSteps":{"One":["1,1"]}},)"
              R"("3-2":{"m_PaintedSteps":{"One":["0,2"]}}}})");
}

TEST_F(GameReplayTest, ANullLevelEntryIsReplacedSoNewStepsAreKept)
{
    store.SetText("Replay", R"({"m_allLevelPaintedSteps":{"3-2":null}})");
    Replay()->GetData();
    // The entry exists but holds null, so a new one has to take its place before the step can be
    // added; otherwise the step would be lost.
    Replay()->AddPaintedStep("3-2", "One", "0,0");
    EXPECT_TRUE(Logged("ReplayData获取失败,这里重新生成一个"));
    EXPECT_EQ(Replay()->m_LvReplayData.ToJson(),
              R"({"m_allLevelPaintedSteps":{"3-2":{"m_PaintedSteps":{"One":["0,0"]}}}})");
}

TEST_F(GameReplayTest, TenStepsPlayOneEveryFifthOfASecondGroundFirst)
{
    OpenFinished();
    RecordTenSteps();
    ISOSceneData* flower = TileAt("Two", 3, 4)->GetScenes().Items().front();
    ISOSceneData* boat = TileAt("Three", 3, 4)->GetScenes().Items().front();
    Replay()->RePlayPaintedStep("3-2", [this] { order.push_back("complete"); });
    EXPECT_TRUE(Replay()->IsRuning());
    // Two seconds shared by 10 steps give 0.2 s each; step n, counted from 0, is due at n * 0.2 s.
    EXPECT_FLOAT_EQ(Replay()->StepInterval(), 0.2f);
    EXPECT_TRUE(Shown(TileAt("One", 1, 0))) << "the first step plays at once";
    EXPECT_FALSE(Shown(TileAt("One", 1, 1)));
    EXPECT_FALSE(TileAt("One", 1, 1)->defaultSp->Enabled()) << "a waiting cell is empty";
    EXPECT_TRUE(Shown(TileAt("One", 0, 0))) << "a tile without a step stays painted";
    EXPECT_FALSE(flower->GetNode()->ActiveSelf());

    Frame(0.1);
    EXPECT_FALSE(Shown(TileAt("One", 1, 1)));
    Frame(0.1);
    EXPECT_TRUE(Shown(TileAt("One", 1, 1)));
    // Brings the time from 0.2 s to 1.6 s. The last ground tile is step 7, due at 1.4 s, and the
    // flower is step 8, due at 1.6 s.
    Frames(14, 0.1);
    EXPECT_TRUE(Shown(TileAt("One", 1, 7)));
    EXPECT_TRUE(flower->GetNode()->ActiveSelf());
    // 1.7 s have passed; the boat is step 9 and due at 1.8 s.
    Frame(0.1);
    EXPECT_FALSE(boat->GetNode()->ActiveSelf()) << "decorations of layer Three come last";
    Frame(0.1);
    EXPECT_TRUE(boat->GetNode()->ActiveSelf());
    EXPECT_EQ(boat->GetNode()->LocalScale().x, boat->initScale);
    // At 1.9 s every step has played, but the replay ends only when its full 2 s are over, one
    // frame later.
    Frame(0.1);
    EXPECT_TRUE(order.empty());
    Frame(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "event"}));
    EXPECT_FALSE(Replay()->IsRuning());
    EXPECT_TRUE(Logged("回放结束"));
    // Each tile rests where it did before the replay.
    EXPECT_FLOAT_EQ(TileAt("One", 1, 3)->colorSp->GetNode()->LocalPosition().y, -0.578125f);
}

// Frames longer than the interval play every step that is due, so the length stays 2 s.
TEST_F(GameReplayTest, ManyStepsSpreadOverTwoSecondsFromTheStartSeveralInOneFrame)
{
    OpenFinished();
    // Column by column, so cell x,y is step x * 8 + y: step 60 is 7,4 and step 63 is 7,7.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            Replay()->AddPaintedStep("3-2", "One", std::to_string(x) + "," + std::to_string(y));
    Replay()->RePlayPaintedStep("3-2", [this] { order.push_back("complete"); });
    // 2 / 64 is 0.03125 s, so a frame of 0.1 s has to play three or four steps.
    ASSERT_FLOAT_EQ(Replay()->StepInterval(), 2.0f / 64);
    Frame(0.1);
    // Steps 0 to 3 are due at 0, 1/32, 2/32 and 3/32 s.
    EXPECT_TRUE(Shown(TileAt("One", 0, 3)));
    // Step 4 is due at 0.125 s, after this frame's 0.1 s.
    EXPECT_FALSE(Shown(TileAt("One", 0, 4)));
    Frames(18, 0.1);
    // At 1.9 s step 60 is due, the last one (63) at 1.97 s.
    EXPECT_TRUE(Shown(TileAt("One", 7, 4)));
    // Step 61 is due at 61 / 32 = 1.906 s, just past the 1.9 s reached here.
    EXPECT_FALSE(Shown(TileAt("One", 7, 5)));
    EXPECT_TRUE(order.empty());
    Frame(0.1);
    EXPECT_TRUE(Shown(TileAt("One", 7, 7)));
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "event"}));
}

TEST_F(GameReplayTest, StopEndsAtOnceWithoutTheEventAndALevelWithoutStepsEndsAtOnce)
{
    OpenFinished();
    RecordTenSteps();
    Replay()->RePlayPaintedStep("3-2", [this] { order.push_back("complete"); });
    // At 0.3 s only steps 0 and 1 have played, so the last ground tile is still waiting when the
    // replay is stopped.
    Frames(3, 0.1);
    Replay()->Stop();
    EXPECT_FALSE(Replay()->IsRuning());
    // Four seconds, twice the length of a replay, so a late completion would have time to appear.
    Frames(40, 0.1);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(Shown(TileAt("One", 1, 7))) << "what was not replayed stays hidden";

    // No steps were recorded for 3-1, so the callback and the event both arrive inside this call,
    // without a frame in between.
    Replay()->RePlayPaintedStep("3-1", [this] { order.push_back("complete"); });
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "event"}));
    EXPECT_FALSE(Replay()->IsRuning());
}

TEST_F(GameReplayTest, PaintingRecordsEveryTileInTheOrderPainted)
{
    OpenLevel("3-2");
    PaintNumber(4, "One");
    const auto* steps = Replay()->m_LvReplayData.GetLevelPaintedStep("3-2").GetPaintedSteps("One");
    ASSERT_NE(steps, nullptr);
    // Stops the test here on a wrong count, so front and back are not called on an empty list.
    ASSERT_EQ(steps->size(), 16u);
    EXPECT_EQ(steps->front(), "2,0");
    EXPECT_EQ(steps->back(), "3,7");
}
} // namespace
