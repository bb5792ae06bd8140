#include "e2e/Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

namespace
{
// The screen boxes (left, top, width, height; origin top-left) of the report's widgets whose
// path ends with `name`.
std::vector<std::array<float, 4>> Boxes(const std::filesystem::path& report, const std::string& name)
{
    std::ifstream file(report);
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::array<float, 4>> boxes;
    for (const nlohmann::json& widget : layout.value("widgets", nlohmann::json::array()))
    {
        const std::string path = widget.value("path", "");
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            boxes.push_back(widget["box"].get<std::array<float, 4>>());
    }
    return boxes;
}
} // namespace

// The browser test plays by sending the bots' touches back as the page's real touches: the bots
// must then print each one, in the screenshots' top-left pixels, and press nothing themselves.
TEST(PrintedTouches, TheNewPlayerBotPrintsItsTapOnTheLitCardAndTheGameWaitsForIt)
{
    TempDataDir data("printed-touches");
    const std::filesystem::path report = data.path / "layout.json";
    const GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 200 --size 1170x2532 --log-level info "
                "--autoplay new-player --autoplay-touches print --layout-report 150:" +
                report.string() + " " + data.Arg());
    // The run ends before the bot has played the tutorial, which is a bot that did not finish.
    ASSERT_EQ(run.exitCode, 1) << run.output;

    std::smatch down;
    ASSERT_TRUE(std::regex_search(run.output, down, std::regex("bot touch down ([0-9.]+) ([0-9.]+)\n")))
        << run.output;
    EXPECT_NE(run.output.find("bot touch up " + down[1].str() + " " + down[2].str() + "\n"),
              std::string::npos);
    const float x = std::stof(down[1]), y = std::stof(down[2]);
    const std::vector<std::array<float, 4>> cards = Boxes(report, "BigLvItem/BigLvItemClick");
    ASSERT_FALSE(cards.empty()) << "no pack card in the layout report";
    const auto& [left, top, width, height] = cards.front();
    EXPECT_TRUE(x >= left && x <= left + width && y >= top && y <= top + height)
        << "the tap " << x << "," << y << " misses the first card " << left << "," << top << " " << width
        << "x" << height;

    // Nobody sent the touches back, so the pack list is still waiting for its first tap.
    EXPECT_EQ(StateFrame(run.output, "Map"), -1) << run.output;
    EXPECT_GT(CountLines(run.output, "bot touch down"), 1u) << "the bot gave up instead of tapping again";
}
