#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The painted tiles of one layer in a level's record.
int PaintedTiles(const nlohmann::json& level, const std::string& layer)
{
    int painted = 0;
    for (const auto& [number, cells] : level["checkColDict"][layer].items())
        for (const nlohmann::json& cell : cells)
            painted += cell.value("isCol", false) ? 1 : 0;
    return painted;
}
} // namespace

// A player who quits with a layer half painted: the quit reports the return from the level with
// the layers done so far, and every tile painted before the quit is kept.
TEST(QuitMidLayer, ReportsTheReturnAndKeepsThePaintedTilesOfTheLayer)
{
    const std::map<std::string, int> layers = LayerTiles("1-1");
    ASSERT_EQ(layers.size(), 3u);
    const int ground = layers.at("One");
    struct Case
    {
        const char* layer;
        int tiles;
        int layersDone;
    };
    const Case cases[] = {
        {"One", 10, 0},
        {"Two", ground + 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layer);
        Journey player("quit-mid-layer");
        player.Play("--autoplay new-player");
        player.Play("--autoplay-pack 1 --ads instant --autoplay-tiles " + std::to_string(c.tiles));

        const std::vector<nlohmann::json> returns = player.Events("game_return");
        ASSERT_EQ(returns.size(), 1u);
        EXPECT_EQ(returns[0]["params"]["stage"], "1-1");
        EXPECT_EQ(returns[0]["params"]["level"], c.layersDone);
        EXPECT_GT(returns[0]["params"]["time"].get<double>(), 0.0);

        const nlohmann::json level = player.Record("UserMapRecord")["m_MapRecord"]["1-1"];
        EXPECT_EQ(level.value("isFinish", true), false) << level;
        EXPECT_EQ(level.value("groundFinished", false), c.layersDone >= 1) << level;
        const int onGround = std::min(c.tiles, ground);
        EXPECT_EQ(PaintedTiles(level, "One"), onGround) << level;
        EXPECT_EQ(PaintedTiles(level, "Two"), c.tiles - onGround) << level;
        EXPECT_NE(player.Text("Replay").find("1-1"), std::string::npos);
    }
}
