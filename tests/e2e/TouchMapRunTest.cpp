#include "e2e/RunGame.h"
#include "engine/image/Png.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>

namespace
{
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// One cell of the pack's 4 x 4 grid, in world units at scale 1.
constexpr float kCellW = 8.0f;
constexpr float kCellH = 4.625f;
// Where the script's tap on a level lifts, from the top-left of the screen.
constexpr float kTapX = 645.0f;
constexpr float kTapY = 853.0f;

struct Vec
{
    float x = 0, y = 0;
};

// Where the pack's root is and how large, and what the map camera shows.
struct View
{
    Vec at;
    float scale = 1;
    Vec camera;
    float pixelsPerUnit = 1;

    Vec ToWorld(Vec screen) const
    {
        return {camera.x + (screen.x - kWidth / 2.0f) / pixelsPerUnit,
                camera.y + (kHeight / 2.0f - screen.y) / pixelsPerUnit};
    }
    Vec ToScreen(Vec world) const
    {
        return {kWidth / 2.0f + (world.x - camera.x) * pixelsPerUnit,
                kHeight / 2.0f - (world.y - camera.y) * pixelsPerUnit};
    }
};

struct Cell
{
    int row = 0, col = 0;
    bool operator==(const Cell&) const = default;
};

std::string LevelOf(Cell cell)
{
    return "3-" + std::to_string(cell.row * 4 + cell.col + 1);
}

// The cell whose diamond holds a point local to the pack's root.
Cell CellAt(Vec local)
{
    return {int(std::floor(local.x / kCellW - local.y / kCellH)),
            int(std::floor(-(local.x / kCellW + local.y / kCellH)))};
}

// The cell under a screen point (top-left origin).
Cell CellUnder(Vec screen, const View& view)
{
    const Vec world = view.ToWorld(screen);
    return CellAt({(world.x - view.at.x) / view.scale, (world.y - view.at.y) / view.scale});
}

// The middle of a cell's preview on screen (top-left origin).
Vec ScreenCentreOf(Cell cell, const View& view)
{
    const Vec local{(cell.row - cell.col) * kCellW / 2, -(cell.row + cell.col + 1) * kCellH / 2};
    return view.ToScreen({view.at.x + view.scale * local.x, view.at.y + view.scale * local.y});
}

// The pixels of the inner part of a preview's diamond, where no neighbour's picture reaches.
std::vector<Rgba8> PreviewPixels(const Image& shot, Cell cell, const View& view)
{
    const Vec centre = ScreenCentreOf(cell, view);
    const float halfW = kCellW / 2 * view.pixelsPerUnit * view.scale;
    const float halfH = kCellH / 2 * view.pixelsPerUnit * view.scale;
    std::vector<Rgba8> pixels;
    for (int y = int(centre.y - halfH); y <= int(centre.y + halfH); ++y)
        for (int x = int(centre.x - halfW); x <= int(centre.x + halfW); ++x)
            if (std::fabs(x - centre.x) / halfW + std::fabs(y - centre.y) / halfH <= 0.6f &&
                shot.Contains(x, y))
                pixels.push_back(shot.At(x, y));
    return pixels;
}

// The share of pixels with a visible hue; the grey look has none.
double ColouredShare(const std::vector<Rgba8>& pixels)
{
    if (pixels.empty())
        return 0;
    size_t coloured = 0;
    for (Rgba8 p : pixels)
        if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 24)
            ++coloured;
    return double(coloured) / double(pixels.size());
}

double SameShare(const std::vector<Rgba8>& a, const std::vector<Rgba8>& b)
{
    if (a.empty() || a.size() != b.size())
        return 0;
    size_t same = 0;
    for (size_t i = 0; i < a.size(); ++i)
        same += a[i] == b[i];
    return double(same) / double(a.size());
}

struct OnScreen
{
    size_t offset = 0;
    View view;
};

std::vector<OnScreen> PackOnScreenLines(const std::string& log)
{
    const std::regex line(R"(pack 3 on the world map at \((-?[\d.]+), (-?[\d.]+)\) scale ([\d.]+), )"
                          R"(camera \((-?[\d.]+), (-?[\d.]+)\) half-height ([\d.]+))");
    std::vector<OnScreen> found;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        found.push_back({size_t(it->position()),
                         {{std::stof((*it)[1]), std::stof((*it)[2])},
                          std::stof((*it)[3]),
                          {std::stof((*it)[4]), std::stof((*it)[5])},
                          kHeight / (2 * std::stof((*it)[6]))}});
    return found;
}

// Where each drag or pinch left the pack.
std::vector<Vec> MovedLines(const std::string& log)
{
    const std::regex line(R"(map moved, pack 3 at \((-?[\d.]+), (-?[\d.]+)\) scale)");
    std::vector<Vec> found;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        found.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
    return found;
}

struct Tap
{
    size_t offset = 0;
    Vec screen, world, at;
    float scale = 0;
    Cell cell;
    std::string level;
};

std::vector<Tap> TapLines(const std::string& log)
{
    const std::regex line(
        R"(map tap at screen \(([\d.]+), ([\d.]+)\) world \((-?[\d.]+), (-?[\d.]+)\), pack 3 at )"
        R"(\((-?[\d.]+), (-?[\d.]+)\) scale ([\d.]+): cell (\d),(\d) level (3-\d+))");
    std::vector<Tap> found;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
    {
        const std::smatch& m = *it;
        found.push_back({size_t(m.position()),
                         {std::stof(m[1]), std::stof(m[2])},
                         {std::stof(m[3]), std::stof(m[4])},
                         {std::stof(m[5]), std::stof(m[6])},
                         std::stof(m[7]),
                         {std::stoi(m[8]), std::stoi(m[9])},
                         m[10]});
    }
    return found;
}

// The reports name the level once each: opened, started, finished, and left by the finished way.
void ExpectReportsOf(const std::filesystem::path& dataDir, const std::string& level)
{
    std::ifstream events(dataDir / "events.jsonl");
    std::vector<std::string> reported;
    for (std::string line; std::getline(events, line);)
        if (line.find("\"" + level + "\"") != std::string::npos)
            reported.push_back(line);
    for (const char* event : {"home_map_unlock", "game_start", "game_finish", "return_click_byFinished"})
        EXPECT_EQ(std::count_if(reported.begin(), reported.end(),
                                [&](const std::string& line) {
                                    return line.find(std::string("\"name\":\"") + event + "\"") !=
                                           std::string::npos;
                                }),
                  1)
            << event;
}

// Before, every preview is grey; back on the map, panned and zoomed as the player left it, the
// painted one is in colour, and the others are grey and look as they did.
void ExpectOnlyThatPreviewInColour(const Image& before, const View& beforeView, const Image& back,
                                   const View& backView, Cell painted)
{
    EXPECT_LT(ColouredShare(PreviewPixels(before, painted, beforeView)), 0.01);
    EXPECT_GT(ColouredShare(PreviewPixels(back, painted, backView)), 0.3);
    for (Cell other : {Cell{0, 0}, Cell{1, 1}, Cell{0, 2}})
    {
        ASSERT_NE(other, painted);
        const std::vector<Rgba8> was = PreviewPixels(before, other, beforeView);
        const std::vector<Rgba8> is = PreviewPixels(back, other, backView);
        EXPECT_LT(ColouredShare(is), 0.01) << LevelOf(other);
        EXPECT_GT(SameShare(was, is), 0.95) << LevelOf(other);
    }
}
} // namespace

// A returning player opens the 4 x 4 pack, pans and pinches it, taps one level, the bot paints it,
// the way back leads to the pack again, and the painted level now shows in colour among the grey.
TEST(TouchMapRun, APannedAndZoomedTapPaintsThatLevelAndTheMapShowsItInColour)
{
    TempDataDir data("touch-map-run");
    {
        KeyValueStore store(data.path);
        store.SetText("TutorialRecord",
                      R"({"m_tutorialDict":{"StepClickMapAnyWhere":true},"isTutorialFinished":true,)"
                      R"("isTutorialNewRecord":true})");
        ASSERT_TRUE(store.Save());
    }
    // Kept in the build tree, to look at after a run.
    const std::filesystem::path shots = std::filesystem::path(ISO_BINARY_DIR) / "touch-map-run";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    const std::string script = std::string(ISO_SOURCE_DIR) + "/tests/e2e/scripts/touch_map_run.txt";
    GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 2600 --pack 3 --autoplay --log-level info "
                          "--input " +
                          script + " --screenshot 100:" + (shots / "before.png").string() +
                          " --screenshot 200:" + (shots / "zoomed.png").string() +
                          " --screenshot 500:" + (shots / "painting.png").string() +
                          " --screenshot 2599:" + (shots / "back.png").string() + " " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The pack came up at its laid-out place at scale 1.
    const std::vector<OnScreen> onScreen = PackOnScreenLines(run.output);
    ASSERT_EQ(onScreen.size(), 2u)
        << "the script's way back (frame 2400) should hit the end screen's Map button\n"
        << run.output;
    const View& framed = onScreen[0].view;
    EXPECT_FLOAT_EQ(framed.scale, 1.0f);

    // Exactly one tap, where the script lifted its finger, on the map panned and zoomed in within
    // the bounds, which grow with the scale.
    const std::vector<Tap> taps = TapLines(run.output);
    ASSERT_EQ(taps.size(), 1u) << run.output;
    const Tap& tap = taps[0];
    EXPECT_FLOAT_EQ(tap.screen.x, kTapX);
    EXPECT_FLOAT_EQ(tap.screen.y, kHeight - kTapY);
    EXPECT_NEAR(tap.world.x, framed.ToWorld({kTapX, kTapY}).x, 1e-3f);
    EXPECT_NEAR(tap.world.y, framed.ToWorld({kTapX, kTapY}).y, 1e-3f);
    // The fingers spread from 200 to 260 pixels apart; the first drag went 200 pixels right and
    // 100 up, which the finger of the pinch moved no further.
    EXPECT_NEAR(tap.scale, 1.3f, 1e-3f);
    EXPECT_GT(tap.at.x, framed.at.x + 1.0f) << "dragged right";
    EXPECT_GT(tap.at.y, framed.at.y + 1.0f) << "dragged up";

    // The level opened is the one under the finger at that pan and zoom, not the one the
    // untouched map has there.
    const View tapView{tap.at, tap.scale, framed.camera, framed.pixelsPerUnit};
    const Cell tapped = CellUnder({kTapX, kTapY}, tapView);
    EXPECT_EQ(tap.cell, tapped);
    EXPECT_EQ(tap.level, LevelOf(tapped));
    EXPECT_NE(CellUnder({kTapX, kTapY}, framed), tapped);

    // The way back shows the pack as the player left it: same camera, same pan and zoom.
    const View& back = onScreen[1].view;
    EXPECT_FLOAT_EQ(back.scale, tap.scale);
    EXPECT_NEAR(back.at.x, tap.at.x, 1e-3f);
    EXPECT_NEAR(back.at.y, tap.at.y, 1e-3f);
    EXPECT_FLOAT_EQ(back.camera.x, framed.camera.x);
    EXPECT_FLOAT_EQ(back.camera.y, framed.camera.y);
    EXPECT_FLOAT_EQ(back.pixelsPerUnit, framed.pixelsPerUnit);

    // The bot painted that level to the end before the way back, and nothing else.
    const size_t painted = run.output.find("autoplay: " + tap.level + " finished and replayed");
    ASSERT_NE(painted, std::string::npos) << run.output;
    EXPECT_LT(tap.offset, painted);
    EXPECT_LT(painted, onScreen[1].offset);
    EXPECT_EQ(run.output.find("autoplay: ", onScreen[1].offset), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ShowLoadEff", onScreen[1].offset), std::string::npos) << "left the map again";
    ExpectReportsOf(data.path, tap.level);
    {
        KeyValueStore store(data.path);
        const auto records = nlohmann::json::parse(store.GetText("UserMapRecord"))["m_MapRecord"];
        ASSERT_EQ(records.size(), 1u) << records.dump();
        EXPECT_TRUE(records[tap.level]["isFinish"].get<bool>()) << records.dump();
    }

    for (const char* name : {"before.png", "zoomed.png", "painting.png", "back.png"})
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
    // The zoomed picture shows the pack where the pinch left it; the tap's drift of 3 pixels
    // moved it a little further.
    const std::vector<Vec> moved = MovedLines(run.output);
    ASSERT_EQ(moved.size(), 2u) << run.output;
    const View zoomed{moved[1], tap.scale, framed.camera, framed.pixelsPerUnit};
    EXPECT_NEAR((tap.at.x - zoomed.at.x) * framed.pixelsPerUnit, 3.0f, 0.01f);
    EXPECT_NEAR((tap.at.y - zoomed.at.y) * framed.pixelsPerUnit, -3.0f, 0.01f);
    ExpectOnlyThatPreviewInColour(ReadPngFile((shots / "zoomed.png").string()), zoomed,
                                  ReadPngFile((shots / "back.png").string()), tapView, tapped);
}
