#include "e2e/Journey.h"

#include <gtest/gtest.h>

namespace
{
// What a layout report shows of the pack list: its cards and the settings strip's button.
struct PackList
{
    int cards = 0;
    bool settings = false;
};

PackList PackListIn(const std::filesystem::path& report)
{
    std::ifstream file(report);
    nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    PackList list;
    for (const nlohmann::json& widget : layout.is_object() ? layout["widgets"] : nlohmann::json::array())
    {
        const std::string path = widget.value("path", "");
        const std::string card = "/BigLvItem/BigLvItemClick";
        list.cards +=
            path.size() > card.size() && path.compare(path.size() - card.size(), card.size(), card) == 0;
        list.settings |= path == "UI Root/FixedRoot/Panel_SetPanle/SetBtn";
    }
    return list;
}
} // namespace

// A link naming a level that no pack has is reported and the game carries on at the pack list,
// the same list a plain start shows.
TEST(LaunchLevel, AnUnknownLevelInALinkIsReportedAndThePackListStays)
{
    Journey player("link-unknown-level");
    PassTheTutorial(player.Path());
    const std::filesystem::path plain = player.Path() / "plain.json";
    const std::filesystem::path linked = player.Path() / "linked.json";
    player.Play("--frames 150 --layout-report 150:" + plain.string());

    GameRun run = player.Play("--frames 150 --open 'isopaint://open?level=99-1' --layout-report 150:" +
                              linked.string());
    EXPECT_NE(run.output.find("deep link level 99-1: there is no such level in the level packs"),
              std::string::npos)
        << run.output;
    const PackList shown = PackListIn(linked);
    EXPECT_GT(shown.cards, 0);
    EXPECT_EQ(shown.cards, PackListIn(plain).cards);
    EXPECT_TRUE(shown.settings);
}

// The flag is the tester's own: its unknown level is reported, the game stays on the pack list, and
// the run counts as failed.
TEST(LaunchLevel, AnUnknownLevelFlagLeavesThePackListAndFailsTheRun)
{
    Journey player("flag-unknown-level");
    PassTheTutorial(player.Path());
    const std::filesystem::path report = player.Path() / "list.json";
    GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 150 --level 99-1 --layout-report 150:" +
                          report.string() + " --data-dir " + player.Path().string());
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("--level 99-1: there is no such level in the level packs"), std::string::npos);
    EXPECT_GT(PackListIn(report).cards, 0);
    EXPECT_TRUE(PackListIn(report).settings);
}

// Back from a level opened at start, the world map shows that level's pack, and the menu button
// leads to the whole pack list with its settings strip; a new player's tutorial starts there.
TEST(LaunchLevel, TheWayBackFromALevelOpenedAtStartLeadsToItsPackAndThePackList)
{
    struct Case
    {
        const char* launch;
        bool newPlayer;
    };
    const Case cases[] = {
        {"--open 'isopaint://open?level=3-2'", false},
        {"--level 3-2", false},
        {"--open 'isopaint://open?level=3-2'", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.launch) + (c.newPlayer ? ", new player" : ""));
        Journey player("launch-level-way-back");
        if (!c.newPlayer)
            PassTheTutorial(player.Path());
        const std::filesystem::path back = player.Path() / "back.json";
        GameRun run = player.Play("--frames 400 --log-level info " + std::string(c.launch) +
                                  " --tap 150:NextLv --tap 300:MenuBtn --layout-report 380:" + back.string());
        EXPECT_NE(run.output.find("level 3-2 is open"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("pack 3 on the world map"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("pack 0 on the world map"), std::string::npos) << run.output;
        const size_t menu = run.output.find("tap at frame 300");
        EXPECT_NE(run.output.find("state MapUI", menu), std::string::npos) << run.output;
        // The tutorial's first step waits for the list, and is due only for the new player.
        const size_t asked = run.output.find("check TutorildID is-->StepClickBigMap");
        EXPECT_TRUE(asked != std::string::npos && asked > menu) << run.output;
        EXPECT_EQ(run.output.find("TutorildID is finished-->StepClickBigMap") == std::string::npos,
                  c.newPlayer);

        const std::filesystem::path plain = player.Path() / "plain.json";
        player.Play("--frames 150 --layout-report 150:" + plain.string());
        const PackList list = PackListIn(back);
        EXPECT_EQ(list.cards, PackListIn(plain).cards);
        EXPECT_GT(list.cards, 0);
        EXPECT_TRUE(list.settings);
    }
}
