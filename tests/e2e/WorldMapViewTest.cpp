// The world map as a returning player sees it on the 4 x 4 pack: all sixteen levels on screen on
// every phone shape, and a drag that moves the pack exactly as far as the finger at any frame rate.
#include "e2e/RunGame.h"
#include "engine/image/Png.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>

namespace
{
// One cell of the pack's grid, and how far a painted block hangs below its diamond.
constexpr float kCellW = 8.0f;
constexpr float kCellH = 4.625f;
constexpr float kHang = 0.578125f;

struct Placement
{
    float x = 0, y = 0, scale = 0;
};

struct MapOnScreen
{
    Placement pack;
    float cameraX = 0, cameraY = 0, halfHeight = 0;
};

std::vector<MapOnScreen> MapLines(const std::string& log)
{
    const std::regex line(R"(pack 3 on the world map at \((-?[\d.]+), (-?[\d.]+)\) scale ([\d.]+), )"
                          R"(camera \((-?[\d.]+), (-?[\d.]+)\) half-height ([\d.]+))");
    std::vector<MapOnScreen> found;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        found.push_back({{std::stof((*it)[1]), std::stof((*it)[2]), std::stof((*it)[3])},
                         std::stof((*it)[4]),
                         std::stof((*it)[5]),
                         std::stof((*it)[6])});
    return found;
}

std::vector<Placement> MovedLines(const std::string& log)
{
    const std::regex line(R"(map moved, pack 3 at \((-?[\d.]+), (-?[\d.]+)\) scale ([\d.]+))");
    std::vector<Placement> found;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        found.push_back({std::stof((*it)[1]), std::stof((*it)[2]), std::stof((*it)[3])});
    return found;
}

// A returning player: the tutorial is behind them, so nothing covers the map.
void ReturningPlayer(const TempDataDir& data)
{
    KeyValueStore store(data.path);
    store.SetText("TutorialRecord",
                  R"({"m_tutorialDict":{"StepClickMapAnyWhere":true},"isTutorialFinished":true,)"
                  R"("isTutorialNewRecord":true})");
    ASSERT_TRUE(store.Save());
}

struct Box
{
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    void Add(float x, float y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// Where the sixteen levels' pictures lie on a screen of `width` x `height` (top-left origin).
Box LevelsOnScreen(const MapOnScreen& map, int width, int height)
{
    const float pixelsPerUnit = height / (2 * map.halfHeight);
    Box box;
    for (int row = 0; row <= 4; ++row)
        for (int col = 0; col <= 4; ++col)
        {
            // The outline of the whole 4 x 4 diamond, and its blocks' hang below the bottom.
            if (row != 0 && row != 4 && col != 0 && col != 4)
                continue;
            const float localX = (row - col) * kCellW / 2;
            const float localY = -(row + col) * kCellH / 2 - (row == 4 && col == 4 ? kHang : 0.0f);
            const float worldX = map.pack.x + map.pack.scale * localX;
            const float worldY = map.pack.y + map.pack.scale * localY;
            box.Add(width / 2.0f + (worldX - map.cameraX) * pixelsPerUnit,
                    height / 2.0f - (worldY - map.cameraY) * pixelsPerUnit);
        }
    return box;
}

// The screen point (top-left origin) of a point given in cells of the pack's grid.
std::pair<int, int> CellPointOnScreen(const MapOnScreen& map, float row, float col, int width, int height)
{
    const float pixelsPerUnit = height / (2 * map.halfHeight);
    const float worldX = map.pack.x + map.pack.scale * (row - col) * kCellW / 2;
    const float worldY = map.pack.y - map.pack.scale * (row + col) * kCellH / 2;
    return {int(std::lround(width / 2.0f + (worldX - map.cameraX) * pixelsPerUnit)),
            int(std::lround(height / 2.0f - (worldY - map.cameraY) * pixelsPerUnit))};
}

// Whether a pixel near (x, y) has about the given colour.
bool Near(const Image& shot, std::pair<int, int> at, Rgba8 colour, int reach)
{
    for (int y = at.second - reach; y <= at.second + reach; ++y)
        for (int x = at.first - reach; x <= at.first + reach; ++x)
        {
            const Rgba8 p = shot.Get(x, y);
            if (std::abs(p.r - colour.r) < 20 && std::abs(p.g - colour.g) < 20 &&
                std::abs(p.b - colour.b) < 20)
                return true;
        }
    return false;
}

// The box of every pixel between the counters and the bottom buttons that is not the sky.
Box PicturedPixels(const Image& shot)
{
    const Rgba8 sky = shot.At(2, shot.Height() / 2);
    Box box;
    for (int y = int(shot.Height() * 0.2f); y < int(shot.Height() * 0.8f); ++y)
        for (int x = 0; x < shot.Width(); ++x)
        {
            const Rgba8 p = shot.At(x, y);
            if (std::max({std::abs(p.r - sky.r), std::abs(p.g - sky.g), std::abs(p.b - sky.b)}) > 12)
                box.Add(float(x), float(y));
        }
    return box;
}
} // namespace

TEST(WorldMapView, TheWholePackFitsEveryPhoneShapeAtScaleOne)
{
    const std::filesystem::path shots = std::filesystem::path(ISO_BINARY_DIR) / "world-map-view";
    std::filesystem::create_directories(shots);
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}})
    {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        TempDataDir data("world-map-view-" + size);
        ReturningPlayer(data);
        const std::filesystem::path shot = shots / (size + ".png");
        GameRun run =
            RunGame("--headless --fixed-dt 0.016666 --frames 120 --pack 3 --log-level info --size " + size +
                    " --screenshot 119:" + shot.string() + " " + data.Arg());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<MapOnScreen> maps = MapLines(run.output);
        ASSERT_EQ(maps.size(), 1u) << run.output;
        EXPECT_FLOAT_EQ(maps[0].pack.scale, 1.0f);

        // Every level's diamond lies inside the screen with a margin on both sides.
        const Box levels = LevelsOnScreen(maps[0], width, height);
        EXPECT_GT(levels.left, width * 0.03f) << size;
        EXPECT_LT(levels.right, width * 0.97f) << size;
        EXPECT_GT(levels.top, height * 0.2f) << size;
        EXPECT_LT(levels.bottom, height * 0.8f) << size;
        EXPECT_GT(levels.right - levels.left, width * 0.8f) << size << ": the pack should fill the width";

        // And so does what was drawn: no picture reaches the screen's sides.
        const Box drawn = PicturedPixels(ReadPngFile(shot.string()));
        EXPECT_GT(drawn.left, width * 0.02f) << size;
        EXPECT_LT(drawn.right, width * 0.98f) << size;
        EXPECT_NEAR(drawn.left, levels.left, width * 0.02f) << size;
        EXPECT_NEAR(drawn.right, levels.right, width * 0.02f) << size;

        // No level is painted yet: each carries its number in dark digits on a light plate, and
        // dark outlines part neighbours (the middle of most shared edges shows one; a tree may
        // stand on a few).
        const Image image = ReadPngFile(shot.string());
        const Rgba8 digit{40, 42, 48, 255};
        const Rgba8 ink{48, 52, 66, 255};
        int edges = 0, outlined = 0;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
            {
                EXPECT_TRUE(Near(image, CellPointOnScreen(maps[0], row + 0.5f, col + 0.5f, width, height),
                                 digit, width / 60))
                    << size << ": no number on level " << row * 4 + col + 1;
                if (col < 3)
                    outlined += Near(image, CellPointOnScreen(maps[0], row + 0.5f, col + 1.0f, width, height),
                                     ink, 3);
                if (row < 3)
                    outlined += Near(image, CellPointOnScreen(maps[0], row + 1.0f, col + 0.5f, width, height),
                                     ink, 3);
                edges += (col < 3) + (row < 3);
            }
        EXPECT_GE(outlined, edges * 8 / 10)
            << size << ": " << outlined << " of " << edges << " edges outlined";
    }
}

TEST(WorldMapView, A480PixelDragMovesThePack480PixelsAtAnyFrameRate)
{
    for (int fps : {30, 60, 120})
    {
        TempDataDir data("world-map-drag-" + std::to_string(fps));
        ReturningPlayer(data);
        // The drag starts two seconds in, when the pack is on screen, and moves 480 pixels left in
        // twelve uneven steps, one a frame.
        const int start = 2 * fps;
        const ScratchDir scripts("world-map-drag");
        const std::filesystem::path script = scripts / "drag.txt";
        {
            std::ofstream out(script);
            out << start << " down 800 1200 0\n";
            float x = 800;
            for (int i = 1; i <= 12; ++i)
            {
                x -= i % 3 == 0 ? 60.0f : 30.0f;
                out << start + i << " move " << x << " 1200 0\n";
            }
            out << start + 13 << " up " << x << " 1200 0\n";
            ASSERT_EQ(x, 320.0f);
        }
        const std::string dt = "0" + std::string(fps == 30   ? ".0333333"
                                                 : fps == 60 ? ".0166667"
                                                             : ".00833333");
        GameRun run = RunGame("--headless --fixed-dt " + dt + " --frames " + std::to_string(start + 30) +
                              " --pack 3 --log-level info --input " + script.string() + " " + data.Arg());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<MapOnScreen> maps = MapLines(run.output);
        const std::vector<Placement> moved = MovedLines(run.output);
        ASSERT_EQ(maps.size(), 1u) << run.output;
        ASSERT_EQ(moved.size(), 1u) << run.output;
        const float pixelsPerUnit = 1920 / (2 * maps[0].halfHeight);
        EXPECT_NEAR((moved[0].x - maps[0].pack.x) * pixelsPerUnit, -480.0f, 0.5f)
            << fps << " frames a second";
        EXPECT_NEAR((moved[0].y - maps[0].pack.y) * pixelsPerUnit, 0.0f, 0.5f) << fps << " frames a second";
        EXPECT_FLOAT_EQ(moved[0].scale, 1.0f);
    }
}

// A window dragged to another shape while a pack is on screen frames the pack as a start at that
// shape does: the whole pack, as large as it fits.
TEST(WorldMapView, AResizedWindowFramesThePackAsAStartAtItsShapeDoes)
{
    const std::filesystem::path shots = std::filesystem::path(ISO_BINARY_DIR) / "world-map-view";
    std::filesystem::create_directories(shots);
    Box drawn[2];
    for (int resized = 0; resized < 2; ++resized)
    {
        TempDataDir data("world-map-resize-" + std::to_string(resized));
        ReturningPlayer(data);
        const std::filesystem::path shot =
            shots / (resized ? "resized-1920x1080.png" : "started-1920x1080.png");
        GameRun run = RunGame(std::string("--headless --fixed-dt 0.016666 --frames 150 --pack 1 ") +
                              (resized ? "--size 1080x1920 --resize 100:1920x1080" : "--size 1920x1080") +
                              " --screenshot 149:" + shot.string() + " " + data.Arg());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        drawn[resized] = PicturedPixels(ReadPngFile(shot.string()));
    }
    EXPECT_NEAR(drawn[1].left, drawn[0].left, 1920 * 0.01f);
    EXPECT_NEAR(drawn[1].right, drawn[0].right, 1920 * 0.01f);
    EXPECT_NEAR(drawn[1].top, drawn[0].top, 1080 * 0.01f);
    EXPECT_NEAR(drawn[1].bottom, drawn[0].bottom, 1080 * 0.01f);
}
