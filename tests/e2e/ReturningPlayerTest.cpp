#include "e2e/Journey.h"

#include <gtest/gtest.h>

namespace
{
// The runs of one player a minute apart, so that no bucket comes back between them.
constexpr int64_t kFirstRun = 1798000000;

std::string StartAt(int minute)
{
    return " --start-time " + std::to_string(kFirstRun + 60 * minute);
}
} // namespace

// A player who comes back to a level left half painted, runs out of paint buckets on it, takes
// the free buckets an advert gives and finishes the level.
TEST(ReturningPlayer, FinishesAHalfPaintedLevelOnTheBucketsOfAnAdvert)
{
    const std::map<std::string, int> layers = LayerTiles("1-1");
    int tiles = 0;
    for (const auto& [layer, count] : layers)
        tiles += count;
    ASSERT_GT(tiles, 0);

    Journey player("returning");
    player.Play("--autoplay new-player" + StartAt(0));
    // The rest of the first tank went into other pictures.
    Refill(player.Path(), tiles / 2);
    const int held = player.Record("EconomyRecord").value("PaintBucket", 0);
    ASSERT_GT(held, 1);
    ASSERT_LT(held, tiles);

    // All but one bucket go into the first level of the next pack; the player then stops.
    const int firstPart = held - 1;
    player.Play("--autoplay-pack 1 --autoplay-tiles " + std::to_string(firstPart) + StartAt(1));
    const nlohmann::json halfway = player.Record("UserMapRecord")["m_MapRecord"]["1-1"];
    EXPECT_EQ(halfway.value("isFinish", true), false) << halfway;
    EXPECT_EQ(player.Record("EconomyRecord").value("PaintBucket", 0), 1);

    // Back on the world map the same level is opened again and painted to its last tile.
    const int rest = tiles - firstPart;
    GameRun run = player.Play("--autoplay-pack 1 --ads instant --log-level info --autoplay-tiles " +
                              std::to_string(rest) + StartAt(2));
    EXPECT_NE(run.output.find("autoplay: 1-1 finished"), std::string::npos) << run.output;

    const int adBuckets = 40;
    const int adverts = (rest - 1 + adBuckets - 1) / adBuckets;
    EXPECT_EQ(CountLines(run.output, "window Panel_Pop shown"), size_t(adverts)) << run.output;

    const std::vector<nlohmann::json> starts = player.Events("game_start");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1]["params"], (nlohmann::json{{"stage", "1-1"}, {"bucket", held}}));
    EXPECT_EQ(starts[2]["params"], (nlohmann::json{{"stage", "1-1"}, {"bucket", 1}}));
    const std::vector<nlohmann::json> offers = player.Events("game_bucket_pop_ad_click");
    ASSERT_EQ(offers.size(), size_t(adverts));
    for (const nlohmann::json& offer : offers)
        EXPECT_EQ(offer["params"], (nlohmann::json{{"status", "ready"}, {"position", "game"}}));
    EXPECT_EQ(player.Events("home_map_bucket_click").size(), size_t(adverts));
    size_t shown = 0;
    for (const nlohmann::json& advert : player.Events("zolt_ad_event"))
        shown += advert["params"].value("position", "") == "free_bucket" &&
                 advert["params"].value("event_type", "") == "show";
    EXPECT_EQ(shown, size_t(adverts));
    const std::vector<nlohmann::json> finishes = player.Events("game_finish");
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(finishes[1]["params"]["stage"], "1-1");
    EXPECT_EQ(finishes[1]["params"]["status"], "1");
    // Only the quit in the middle of the level reports a return.
    const std::vector<nlohmann::json> returns = player.Events("game_return");
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(returns[0]["params"]["stage"], "1-1");

    const nlohmann::json finished = player.Record("UserMapRecord")["m_MapRecord"]["1-1"];
    EXPECT_EQ(finished.value("isFinish", false), true) << finished;
    const nlohmann::json economy = player.Record("EconomyRecord");
    EXPECT_EQ(economy.value("PaintBucket", -1), 1 + adverts * adBuckets - rest) << economy;
    EXPECT_EQ(economy.value("CurrentStarPoint", 0), 6) << economy;
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("1", 0), 3) << economy;
    EXPECT_EQ(economy["smallMapToUnLockedStar"].value("1-1", 0), 3) << economy;
}
