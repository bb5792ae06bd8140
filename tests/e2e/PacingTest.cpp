// Pacing of a new player's first pictures: the shipped table lets the tutorial and two more
// pictures of the first pack be painted on the first tank, and a finished level's one pop-up
// waits until its replay and the end screen's reward are over.
#include "e2e/Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
nlohmann::json ShippedGlobal()
{
    const nlohmann::json tables = nlohmann::json::parse(
        CommandOutput(std::string(ISO_BINARY_DIR) + "/tablec dump " + ISO_RESOURCES_DIR + "/Config.bytes"),
        nullptr, false);
    return tables.is_object() ? tables["global"][0] : nlohmann::json();
}

// The tiles of every picture of one shipped pack.
std::vector<int> PackPictureTiles(const std::string& pack)
{
    const nlohmann::json dump =
        nlohmann::json::parse(CommandOutput(std::string(ISO_BINARY_DIR) + "/levelc dump " +
                                            ISO_RESOURCES_DIR + "/Data/" + pack + ".bytes"),
                              nullptr, false);
    std::vector<int> tiles;
    if (dump.is_object())
        for (const auto& [level, data] : dump["levelData"].items())
        {
            int count = 0;
            for (const auto& [layer, cells] : data["mapData"].items())
                count += int(cells.size());
            tiles.push_back(count);
        }
    return tiles;
}

// The log from the first `from` up to the `to` after it; empty when either is missing.
std::string Between(const std::string& log, const std::string& from, const std::string& to)
{
    const size_t start = log.find(from);
    const size_t end = start == std::string::npos ? start : log.find(to, start);
    return end == std::string::npos ? std::string() : log.substr(start, end - start);
}
} // namespace

TEST(Pacing, TheMedianPictureOfEveryPackCostsAtMostHalfATankThatRefillsWithinTheHour)
{
    const nlohmann::json global = ShippedGlobal();
    ASSERT_TRUE(global.is_object());
    const int tank = global["bucket_upperlimit"];
    const int perCycle = global["bucket_recovery_num"];
    const int cycle = global["bucket_recovery_time"];
    ASSERT_GT(perCycle, 0);
    EXPECT_LE((tank + perCycle - 1) / perCycle * cycle, 3600) << "a full tank takes longer than an hour";
    for (const char* pack : {"40", "1", "2", "3", "4", "5", "6", "7", "8"})
    {
        std::vector<int> tiles = PackPictureTiles(pack);
        ASSERT_FALSE(tiles.empty()) << pack;
        std::sort(tiles.begin(), tiles.end());
        const double median = tiles.size() % 2
                                  ? tiles[tiles.size() / 2]
                                  : (tiles[tiles.size() / 2 - 1] + tiles[tiles.size() / 2]) / 2.0;
        EXPECT_LE(median, tank / 2.0) << "pack " << pack;
    }
}

// The bot plays the first pack from a fresh data folder with no advert to watch.
TEST(Pacing, ANewPlayerPaintsTheTutorialAndTwoMorePicturesBeforeTheFirstOutOfPaint)
{
    TempDataDir data("pacing-first-tank");
    const GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 100000 --autoplay-pack 40 --ads none " + data.Arg());
    const std::string beforeDry = run.output.substr(0, run.output.find("no paint bucket left"));
    EXPECT_GE(CountLines(beforeDry, "finished and replayed"), 3u) << run.output;
    EXPECT_NE(beforeDry.find("autoplay: 40-1 finished and replayed"), std::string::npos) << run.output;
}

// The second finished level asks for a rating, the third offers capacity: each once, after the
// replay, never during it.
TEST(Pacing, AFinishedLevelShowsItsOnePopupOnlyAfterTheReplay)
{
    Journey player("pacing-popups");
    player.Play("--autoplay new-player");
    struct Case
    {
        const char* level;
        const char* popup;
        const char* other;
    };
    for (const Case& c : {Case{"1-1", "Panel_Star", "Panel_Limit"}, Case{"1-2", "Panel_Limit", "Panel_Star"}})
    {
        SCOPED_TRACE(c.level);
        const GameRun run = player.Play(
            std::string("--frames 1500 --autoplay --autoplay-stay --log-level info --level ") + c.level);
        const std::string replay =
            Between(run.output, std::string("replay of ") + c.level + " started", "回放结束");
        ASSERT_FALSE(replay.empty()) << run.output;
        for (const char* popup : {"Panel_Star", "Panel_Limit", "Panel_Pop"})
            EXPECT_EQ(CountLines(replay, std::string("window ") + popup + " shown"), 0u) << popup << "\n"
                                                                                         << replay;
        const std::string after = run.output.substr(run.output.find("回放结束"));
        EXPECT_EQ(CountLines(after, std::string("window ") + c.popup + " shown"), 1u) << run.output;
        EXPECT_EQ(CountLines(run.output, std::string("window ") + c.other + " shown"), 0u) << run.output;
    }
}
