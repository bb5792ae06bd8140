// The painting view through the real game: the wheel, a right-button drag, the middle button, a
// pinch and a double tap move the play camera; the picture stays on screen and nothing is painted
// by them.
#include "e2e/RunGame.h"
#include "engine/image/Png.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The rows between the progress bar and the colour row on 1080 x 1920.
constexpr int kBandTop = 400;
// Exclusive: the band is 1180 rows high, and a screenshot needs at least 1580 rows to be read with
// it.
constexpr int kBandBottom = 1580;

// Share of the band's pixels that are not the empty backdrop behind the picture.
double PictureShare(const Image& shot)
{
    // The backdrop colour is taken from the middle of the band's top row. The share is meaningful
    // as long as the picture does not cover that point.
    const Rgba8 backdrop = shot.At(shot.Width() / 2, kBandTop);
    long picture = 0, all = 0;
    for (int y = kBandTop; y < kBandBottom; ++y)
        for (int x = 0; x < shot.Width(); ++x, ++all)
        {
            const Rgba8 p = shot.At(x, y);
            // The three channel differences are summed, which leaves room for slight shading: 13
            // in each channel gives 39 and still counts as backdrop, 14 in each gives 42 and
            // counts as picture.
            if (std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) + std::abs(p.b - backdrop.b) > 40)
                ++picture;
        }
    return static_cast<double>(picture) / static_cast<double>(all);
}

// Compares exact colours, with no tolerance, and stops at the first difference. The loop takes its
// width from the first image, so the second must be at least as wide; here both come from the same
// run.
bool SameBand(const Image& a, const Image& b)
{
    for (int y = kBandTop; y < kBandBottom; ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

// One run carries all the gestures, and each screenshot falls some frames after the last event of
// its gesture. The order matters: the pan starts from the view the wheel zoomed, the middle button
// then restores the framed view, so the pinch is measured from there, and the double tap has the
// pinch's zoom to undo.
TEST(PlayCamera, WheelPanPinchAndDoubleTapMoveTheViewKeepThePictureOnScreenAndPaintNothing)
{
    TempDataDir data("playcam");
    // The folder must exist before the script is written, because a file stream does not create
    // folders.
    fs::create_directories(data.path);
    const fs::path script = data.path / "gestures.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. The move in frame 129 puts the pointer over the picture before the
    // wheel turns.
    std::ofstream(script) << "129 move 540 1000\n"
                             "130 wheel 0 4\n"
                             "152 down 540 1000 right\n"
                             "154 move 700 1000\n"
                             "156 move 840 1000\n"
                             "158 up 840 1000 right\n"
                             "172 down 540 1000 middle\n"
                             "174 up 540 1000 middle\n"
                             // Two fingers spread; the first alone would paint a tile of the chosen colour.
                             "210 down 470 760 0\n"
                             "210 down 610 760 1\n"
                             "214 move 420 750 0\n"
                             "214 move 660 770 1\n"
                             "218 move 360 740 0\n"
                             "218 move 720 780 1\n"
                             "222 up 360 740 0\n"
                             "222 up 720 780 1\n"
                             // A double tap beside the picture's colour 1.
                             "250 down 100 996\n"
                             "252 up 100 996\n"
                             "262 down 100 996\n"
                             "264 up 100 996\n";
    const fs::path shots = data.path / "shots";
    fs::create_directories(shots);
    // Choosing a colour at frame 105 gives a stray touch something to paint; without it the check
    // at the end would prove little.
    std::string args =
        "--headless --fixed-dt 0.016666 --frames 300 --level 1-1 --tap 105:ColorBtn1 --input " +
        script.string() + " " + data.Arg();
    for (const char* name :
         {"120:framed", "150:wheel", "170:pan", "200:reset", "240:pinch", "300:double-tap"})
    {
        // Each entry is a frame and a file name: "120:framed" becomes the option "--screenshot
        // 120:" followed by the path of framed.png.
        const std::string shot(name);
        args += " --screenshot " + shot.substr(0, shot.find(':')) + ":" +
                (shots / (shot.substr(shot.find(':') + 1) + ".png")).string();
    }
    const GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto load = [&](const char* name)
    { return ReadPngFile((shots / (std::string(name) + ".png")).string()); };
    const Image framed = load("framed"), wheel = load("wheel"), pan = load("pan"), reset = load("reset"),
                pinch = load("pinch"), doubleTap = load("double-tap");

    const double framedShare = PictureShare(framed);
    EXPECT_GT(framedShare, 0.15);
    // The margin is a share of the band and not a ratio: a framed share of 0.30 asks for more than
    // 0.50 here.
    EXPECT_GT(PictureShare(wheel), framedShare + 0.2) << "the wheel zooms in";
    EXPECT_GT(PictureShare(pan), 0.4) << "a pan keeps the picture on screen";
    EXPECT_FALSE(SameBand(wheel, pan)) << "the right button pans";
    EXPECT_TRUE(SameBand(framed, reset)) << "the middle button goes back to the framed view";
    EXPECT_GT(PictureShare(pinch), framedShare + 0.2) << "spreading two fingers zooms in";
    EXPECT_TRUE(SameBand(framed, doubleTap)) << "a double tap goes back to the framed view";

    KeyValueStore store(data.path);
    const auto records = nlohmann::json::parse(store.GetText("UserMapRecord", "{}"));
    const auto& level = records["m_MapRecord"]["1-1"];
    ASSERT_TRUE(level.is_object()) << records.dump();
    // Goes through the tiles of each number in the layer, not just those of the chosen colour.
    for (const auto& [number, tiles] : level["checkColDict"]["One"].items())
        for (const auto& tile : tiles)
            EXPECT_FALSE(tile["isCol"].get<bool>()) << "painted by a gesture: " << tile.dump();
}
// The first tap, at frame 105, chooses colour 2, and the second, at frame 125, is the one that
// moves the view. The screenshots at frames 120 and 170 lie on either side of it, after the zoom
// of frame 110.
TEST(PlayCamera, TappingTheChosenColourAgainGlidesToItsTiles)
{
    TempDataDir data("playcam-hint");
    const fs::path shots = data.path / "shots";
    // Creates the data folder as well, which the script below is written into.
    fs::create_directories(shots);
    const fs::path script = data.path / "zoom.txt";
    // Zoomed in on the right of the picture, away from the colour 2 on its left.
    std::ofstream(script) << "108 move 1000 1000\n110 wheel 0 6\n";
    const GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 170 --level 1-1 --tap 105:ColorBtn2 "
                                "--tap 125:ColorBtn2 --input " +
                                script.string() + " --screenshot 120:" + (shots / "zoomed.png").string() +
                                " --screenshot 170:" + (shots / "hint.png").string() + " " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image zoomed = ReadPngFile((shots / "zoomed.png").string());
    const Image hint = ReadPngFile((shots / "hint.png").string());
    EXPECT_FALSE(SameBand(zoomed, hint)) << "the view glides to the colour's tiles";
    // A view that had slid off the picture would also differ from the zoomed one, so the share is
    // checked too.
    EXPECT_GT(PictureShare(hint), 0.4) << "and keeps the picture on screen";
}
} // namespace
