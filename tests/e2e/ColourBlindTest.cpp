// The colour-blind switch through the real game: turned on in the settings window, kept across a
// restart, and then a glyph on every colour button of a level.
#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr const char* kRow = "Panel_GamePlay/Scroll View/Viewport/Content/ColorBtn";

// The numbers of the row's buttons on screen, and those of them that show a glyph.
struct Row
{
    std::set<int> buttons, glyphs;
};

Row RowIn(const std::filesystem::path& report)
{
    std::ifstream file(report);
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    Row row;
    for (const nlohmann::json& widget : layout.is_object() ? layout["widgets"] : nlohmann::json::array())
    {
        const std::string path = widget.value("path", "");
        const size_t at = path.find(kRow);
        if (at == std::string::npos)
            continue;
        const std::string rest = path.substr(at + std::string(kRow).size());
        const int number = std::stoi(rest);
        if (rest.find('/') == std::string::npos)
            row.buttons.insert(number);
        else if (rest.ends_with("/UIGlyph"))
            row.glyphs.insert(number);
    }
    return row;
}
} // namespace

TEST(ColourBlind, TheSwitchIsKeptAcrossARestartAndPutsAGlyphOnEveryColourButton)
{
    Journey player("colour-blind");
    PassTheTutorial(player.Path());
    const std::string level = "--frames 120 --level 2-9 --tap 100:ColorBtn2 --layout-report 119:";
    player.Play(level + (player.Path() / "off.json").string());
    const Row off = RowIn(player.Path() / "off.json");
    EXPECT_GE(off.buttons.size(), 5u);
    EXPECT_TRUE(off.glyphs.empty());
    EXPECT_FALSE(player.Record("CommonRecord").value("ColourBlind", true));

    GameRun on = player.Play("--frames 130 --tap 60:SetBtn --tap 90:colourblind_btn");
    EXPECT_TRUE(player.Record("CommonRecord").value("ColourBlind", false)) << on.output;

    // A new run reads the stored switch.
    player.Play(level + (player.Path() / "on.json").string());
    const Row lit = RowIn(player.Path() / "on.json");
    EXPECT_EQ(lit.buttons, off.buttons);
    EXPECT_EQ(lit.glyphs, lit.buttons);

    player.Play("--frames 130 --tap 60:SetBtn --tap 90:colourblind_btn");
    EXPECT_FALSE(player.Record("CommonRecord").value("ColourBlind", true));
}
