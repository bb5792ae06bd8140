// What the player sees is what a tap paints: a painted block never shows its side faces over the
// tiles in front of it, and the numbers and highlight of those tiles are not drawn over it.
#include "e2e/RunGame.h"
#include "engine/image/Png.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
// Where the ground grid of the open level lies on the screenshot: the box of the unpainted
// diamond, found from the pixels that are not the background.
struct Grid
{
    double left = 0, right = 0, top = 0, bottom = 0;

    // The screen point at grid coordinates (u, v); (x, y) is the top corner of cell x,y.
    std::pair<int, int> At(double u, double v) const
    {
        const double cx = (left + right) / 2, w = right - left, h = bottom - top;
        return {static_cast<int>(std::lround(cx + (u - v) * w / 16)),
                static_cast<int>(std::lround(top + (u + v) * h / 16))};
    }
};

Grid FindGrid(const Image& shot)
{
    const Rgba8 background = shot.Get(2, shot.Height() / 2);
    Grid grid{1e9, -1e9, 1e9, -1e9};
    // Between the progress bar and the colour row.
    for (int y = shot.Height() / 5; y < shot.Height() * 4 / 5; ++y)
        for (int x = 0; x < shot.Width(); ++x)
        {
            const Rgba8 c = shot.Get(x, y);
            // The ground is light; the background and the buttons over it are not.
            if (c == background || c.r + c.g + c.b < 600)
                continue;
            grid.left = std::min<double>(grid.left, x);
            grid.right = std::max<double>(grid.right, x + 1);
            grid.top = std::min<double>(grid.top, y);
            grid.bottom = std::max<double>(grid.bottom, y + 1);
        }
    return grid;
}

bool IsHighlight(Rgba8 c)
{
    // The light ground or its ring tinted with the highlight's yellow (255, 235, 4).
    return c.r > 150 && c.g > 130 && c.b < 40;
}

TEST(SeenIsTapped, TheTileInFrontOfAPaintedBlockShowsWholeAndTakesTheTapWhereItShows)
{
    TempDataDir data("seen-is-tapped");
    const std::string base = "--headless --fixed-dt 0.016666 --level 1-1 " + data.Arg();
    const std::string calibration = (data.path / "calibration.png").string();
    std::filesystem::create_directories(data.path);
    ASSERT_EQ(RunGame(base + " --frames 90 --screenshot 89:" + calibration).exitCode, 0);
    const Grid grid = FindGrid(ReadPngFile(calibration));
    ASSERT_NEAR((grid.right - grid.left) / (grid.bottom - grid.top), 1 / 0.578125, 0.05)
        << grid.left << " " << grid.right << " " << grid.top << " " << grid.bottom;

    // Level 1-1: cell 0,3 is number 4; in front of it 0,4 and 1,4 are number 2, 1,3 is 4.
    const auto [bx, by] = grid.At(0.5, 3.5);
    // On the right half of 0,4, where the left face of a painted 0,3 would hang.
    const auto [tx, ty] = grid.At(0.75, 4.25);
    const std::string input = (data.path / "taps.txt").string();
    std::ofstream(input) << "120 down " << bx << " " << by << "\n122 up " << bx << " " << by << "\n"
                         << "200 down " << tx << " " << ty << "\n202 up " << tx << " " << ty << "\n";
    const std::string shot = (data.path / "painting.png").string();
    GameRun run = RunGame(base + " --frames 240 --tap 100:ColorBtn4 --tap 150:ColorBtn2 --input " + input +
                          " --screenshot 190:" + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Before the second tap the eye sees the highlighted 0,4 there, not the block behind it.
    const Image image = ReadPngFile(shot);
    for (int dy = -6; dy <= 6; dy += 3)
        for (int dx = -6; dx <= 6; dx += 3)
            EXPECT_TRUE(IsHighlight(image.Get(tx + dx, ty + dy)))
                << "at " << tx + dx << "," << ty + dy << ": " << int(image.Get(tx + dx, ty + dy).r) << ","
                << int(image.Get(tx + dx, ty + dy).g) << "," << int(image.Get(tx + dx, ty + dy).b);

    // And the tap there painted 0,4, the tile it showed.
    KeyValueStore store(data.path);
    const auto records = nlohmann::json::parse(store.GetText("UserMapRecord"));
    const auto& tiles = records["m_MapRecord"]["1-1"]["checkColDict"]["One"];
    auto painted = [&](const std::string& number, const std::string& pos)
    {
        for (const auto& tile : tiles[number])
            if (tile["pos"] == pos)
                return tile["isCol"].get<bool>();
        return false;
    };
    EXPECT_TRUE(painted("4", "0,3"));
    EXPECT_TRUE(painted("2", "0,4"));
    EXPECT_FALSE(painted("2", "1,4"));
}
} // namespace
