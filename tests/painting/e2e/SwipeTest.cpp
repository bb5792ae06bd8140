// A fast swipe through the real game: the pointer is sampled once a frame and here jumps two cells
// a frame, yet every tile of the chosen number on its way is painted, in the order crossed.
#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace
{
// On a 1080 x 1920 screen the ground of a level spans from its top corner at (540, 684) down to
// (540, 1237): cell x,y is centred at the top plus ((x - y) * 59.75, (x + y + 1) * 34.5) pixels.
std::string CellCentre(int x, int y)
{
    return std::to_string(std::lround(540 + (x - y) * 59.75)) + " " +
           std::to_string(std::lround(684 + (x + y + 1) * 34.5));
}

TEST(Swipe, ASwipeThatJumpsTwoCellsAFramePaintsEveryCrossedTileOfItsNumber)
{
    TempDataDir data("swipe");
    // Row 3 of level 40-1 reads 1 4 4 1 3 1 1 2 for x = 0 … 7. The finger is seen at x = 0, 2, 4, 6
    // and 8 (past the edge): one frame each, so the tiles 3,3 and 5,3 lie between two samples.
    const std::filesystem::path script = data.path.string() + "-swipe.txt";
    {
        std::ofstream out(script);
        int frame = 230;
        for (int x = 0; x <= 8; x += 2)
            out << frame++ << (x == 0 ? " down " : " move ") << CellCentre(x, 3) << "\n";
        out << frame << " up " << CellCentre(8, 3) << "\n";
    }
    const GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 260 --level 40-1 --tap 200:ColorBtn1 "
                "--input " +
                script.string() + " " + data.Arg());
    std::filesystem::remove(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    KeyValueStore store(data.path);
    const auto replay = nlohmann::json::parse(store.GetText("Replay"));
    EXPECT_EQ(replay["m_allLevelPaintedSteps"]["40-1"]["m_PaintedSteps"]["One"],
              nlohmann::json({"0,3", "3,3", "5,3", "6,3"}));
    const auto economy = nlohmann::json::parse(store.GetText("EconomyRecord"));
    EXPECT_EQ(economy["PaintBucket"].get<int>(), 240 - 4) << "one bucket per painted tile";
}
} // namespace
