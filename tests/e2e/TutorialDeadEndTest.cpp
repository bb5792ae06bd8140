#include "e2e/Journey.h"

#include <gtest/gtest.h>

namespace
{
// A level record as the game writes it, with the tiles of `painted` (layer, number) painted.
nlohmann::json LevelRecord(const std::string& level, const std::string& layer, int number)
{
    nlohmann::json record = {{"levelName", level},
                             {"isFinish", false},
                             {"groundFinished", false},
                             {"scene1Finished", false},
                             {"isPaintedOneGrid", true},
                             {"checkColDict", nlohmann::json::object()},
                             {"numberFinishedDict", nlohmann::json::object()}};
    const nlohmann::json layers = LevelTiles(level);
    for (const auto& [layerKey, cells] : layers.items())
        for (const auto& [cell, tile] : cells.items())
        {
            const int num = tile.value("num", 0);
            const bool painted = layerKey == layer && num == number;
            nlohmann::json tileRecord = nlohmann::json::object();
            tileRecord["pos"] = cell;
            tileRecord["isCol"] = painted;
            record["checkColDict"][layerKey][std::to_string(num)].push_back(tileRecord);
            record["numberFinishedDict"][layerKey][std::to_string(num)] = painted;
        }
    return record;
}

void Store(Journey& player, const std::string& key, const std::string& text)
{
    KeyValueStore store(player.Path());
    if (text.empty())
        store.DeleteKey(key);
    else
        store.SetText(key, text);
    ASSERT_TRUE(store.Save());
}

bool TutorialFinished(const Journey& player)
{
    return player.Record("TutorialRecord").value("isTutorialFinished", false);
}
} // namespace

// A finished tutorial level can never finish its last layer again: whatever the tutorial record
// says, the tutorial counts as done and the player goes on to the other levels of the pack.
TEST(TutorialDeadEnd, AFinishedTutorialLevelEndsTheTutorialWhateverItsRecordSays)
{
    struct Case
    {
        const char* state;
        // Empty: no record at all.
        const char* tutorialRecord;
    };
    const Case cases[] = {
        {"no tutorial record", ""},
        {"an unreadable tutorial record", "{\"m_tutorialDict\":{"},
        {"a new tutorial record",
         R"({"m_tutorialDict":{},"isTutorialFinished":false,"isTutorialNewRecord":true})"},
        {"a record from before the upgrade", R"({"isTutorialNewRecord":false})"},
        {"the last step recorded, the level not",
         R"({"m_tutorialDict":{"StepClickMapAnyWhere":true},"isTutorialFinished":false,"isTutorialNewRecord":true})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Journey player("tutorial-finished-level");
        player.Play("--level 40-1 --autoplay");
        ASSERT_TRUE(player.Record("UserMapRecord")["m_MapRecord"]["40-1"].value("isFinish", false));
        Store(player, "TutorialRecord", c.tutorialRecord);

        GameRun run = player.Play("--autoplay-pack 40 --autoplay-tiles 1 --log-level info");
        EXPECT_NE(run.output.find("autoplay: pack 40: stopped after 1 painted tiles"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("the tutorial level 40-1 is already finished"), std::string::npos);
        EXPECT_TRUE(TutorialFinished(player));
    }
}

// The tutorial's map step points at the first level of whichever pack is open; a finished one
// opened that way keeps its way back, and the player goes on to the pack's other levels.
TEST(TutorialDeadEnd, AFinishedLevelOpenedByTheMapStepKeepsItsWayBack)
{
    Journey player("tutorial-other-pack");
    player.Play("--level 3-1 --autoplay");
    Store(player, "TutorialRecord", "");

    GameRun run = player.Play("--pack 3 --autoplay-pack 3 --autoplay-tiles 1 --log-level info");
    EXPECT_NE(run.output.find("Tutorial OnClickSmallItem!"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("autoplay: pack 3: stopped after 1 painted tiles"), std::string::npos)
        << run.output;
    EXPECT_FALSE(TutorialFinished(player)) << "the tutorial still waits for its own level";
}

// Colour 2 painted before colour 1 leaves no colour 2 button to light: painting colour 1 leads on
// to the end of the picture instead of a mask over the whole panel.
TEST(TutorialDeadEnd, ColourTwoPaintedFirstStillLeadsToTheEndOfTheTutorial)
{
    Journey player("tutorial-colour-two-first");
    const nlohmann::json maps = {{"isInitTotalFinishedLvNum", true},
                                 {"totalFinishedLvNum", 0},
                                 {"m_MapRecord", {{"40-1", LevelRecord("40-1", "One", 2)}}},
                                 {"lastBigLv", 40}};
    Store(player, "UserMapRecord", maps.dump());

    GameRun run = player.Play("--autoplay new-player --log-level info");
    EXPECT_NE(run.output.find("check TutorildID is-->StepClickItemOne"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("autoplay: new player finished the tutorial"), std::string::npos) << run.output;
    EXPECT_TRUE(player.Record("UserMapRecord")["m_MapRecord"]["40-1"].value("isFinish", false));
    EXPECT_TRUE(TutorialFinished(player));
}
