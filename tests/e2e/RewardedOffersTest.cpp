// The rewarded offers and the settings as a returning player meets them in the real game: every
// offer answers, the flying bucket flies, the capacity offer stays with its level, and no button
// is offered that does nothing.
#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The frames of a returning player's run: the map is up at 32, a level opened with `--level`
// is in play from 79, and the flying offer's first flight (30 s later) is mid-screen at 2029.
constexpr int kFlightMidway = 2029;

GameRun Prepare(const std::string& arguments, const fs::path& dir)
{
    return RunGame("--headless --fixed-dt 0.016666 " + arguments + " --data-dir " + dir.string());
}

nlohmann::json Report(const fs::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Whether the node `name` (a path end) or anything under it is on screen in the report.
bool Shows(const nlohmann::json& report, const std::string& name)
{
    for (const auto& w : report["widgets"])
        if (const std::string path = w["path"];
            path.ends_with("/" + name) || path.find("/" + name + "/") != std::string::npos)
            return true;
    return false;
}

size_t CountEvents(const Journey& player, const std::string& name, const std::string& param,
                   const std::string& value)
{
    size_t count = 0;
    for (const nlohmann::json& e : player.Events(name))
        count += e["params"].value(param, "") == value;
    return count;
}

class RewardedOffersTest : public ::testing::Test
{
protected:
    // The tutorial done with its level; and the same player with a second level finished, so
    // that the next finish is the third and brings the capacity offer.
    static void SetUpTestSuite()
    {
        work = fs::temp_directory_path() / ("isopaint-offers-" + std::to_string(getpid()));
        fs::remove_all(work);
        GameRun first = Prepare("--autoplay new-player --frames 20000", work / "returning");
        ASSERT_EQ(first.exitCode, 0) << first.output;
        Refill(work / "returning");
        fs::copy(work / "returning", work / "two-finished", fs::copy_options::recursive);
        GameRun second = Prepare("--level 1-1 --autoplay --frames 3000", work / "two-finished");
        ASSERT_EQ(second.exitCode, 0) << second.output;
        Refill(work / "two-finished");
    }
    static void TearDownTestSuite() { fs::remove_all(work); }

    static void Join(const Journey& player, const std::string& progress)
    {
        fs::copy(work / progress, player.Path(), fs::copy_options::recursive);
    }
    static int Buckets(const Journey& player)
    {
        return player.Record("EconomyRecord").value("PaintBucket", -1);
    }

    static fs::path work;
};
fs::path RewardedOffersTest::work;
} // namespace

TEST_F(RewardedOffersTest, TheStarButtonWithNoAdvertReadyShowsTheNoVideoTip)
{
    Journey player("offers-star");
    Join(player, "returning");
    // The second finished level also asks for a rating; it is closed first.
    GameRun run =
        player.Play("--level 1-1 --autoplay --autoplay-stay --ads none --frames 900 --log-level info "
                    "--tap 700:Panel_Star/close --tap 760:Star_btn --tap 820:VideoUnavailable/OK");
    EXPECT_NE(run.output.find("tap at frame 760 on UI Root/Normal2Root/Panel_GamePlay/Star_btn"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(player.Events("star_gain_click").size(), 1u);
    EXPECT_EQ(player.Events("video_unavailable_pop_click").size(), 1u);
    EXPECT_TRUE(player.Events("star_gain_status").empty());
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST_F(RewardedOffersTest, TheShowcaseAdvertsHaveAPictureBeforeThePlayerHasKeptOne)
{
    // The only finished pack is the tutorial's, and no picture of the player is kept.
    Journey player("offers-showcase");
    Join(player, "returning");
    ASSERT_FALSE(fs::exists(player.Path() / "showcase"));
    const int before = Buckets(player);
    GameRun run =
        player.Play("--ads manual --frames 480 --tap 61:PaintBucketBtn --tap 101:FreeBucket/WatchAd "
                    "--tap 440:CornerButton");
    EXPECT_EQ(CountEvents(player, "game_bucket_pop_ad_click", "status", "ready"), 1u);
    EXPECT_EQ(CountEvents(player, "zolt_ad_event", "event_type", "show"), 1u);
    EXPECT_EQ(Buckets(player), before + 40);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST_F(RewardedOffersTest, TheFlyingOfferCrossesTheLevelAndGivesItsBuckets)
{
    Journey player("offers-fly");
    Join(player, "returning");
    const int before = Buckets(player);
    const fs::path midway = player.Path() / "midway.json";
    GameRun run = player.Play(
        "--level 1-1 --frames " + std::to_string(kFlightMidway + 100) + " --log-level info --layout-report " +
        std::to_string(kFlightMidway) + ":" + midway.string() + " --tap " + std::to_string(kFlightMidway) +
        ":FlyBucketBtn --tap " + std::to_string(kFlightMidway + 40) + ":FreeBucket/WatchAd");
    EXPECT_EQ(CountLines(run.output, "出发飞行"), 1u) << run.output;
    const nlohmann::json report = Report(midway);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_TRUE(Shows(report, "FlyBucketBtn"));
    EXPECT_EQ(report["problems"], nlohmann::json::array()) << report["problems"];
    EXPECT_EQ(Buckets(player), before + 40);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST_F(RewardedOffersTest, TheCapacityOffersAdvertStageStaysWithTheLevelItWasEarnedIn)
{
    Journey player("offers-capacity");
    Join(player, "two-finished");
    const fs::path after = player.Path() / "after.json";
    GameRun run = player.Play("--level 1-2 --autoplay --autoplay-stay --frames 1000 --tap 841:Claim "
                              "--tap 860:NextLv --layout-report 1000:" +
                              after.string());
    const nlohmann::json report = Report(after);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_TRUE(Shows(report, "Panel_Map")) << run.output;
    EXPECT_FALSE(Shows(report, "Panel_Limit/limit2")) << run.output;
    const std::vector<nlohmann::json> claims = player.Events("finish_claim");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["params"]["stage"], "1-2");
    EXPECT_TRUE(player.Events("increasebrush_show").empty());
}

TEST_F(RewardedOffersTest, SettingsThatWouldDoNothingAreNotOffered)
{
    Journey player("offers-rating");
    Join(player, "returning");
    const fs::path rating = player.Path() / "rating.json";
    player.Play(
        "--level 1-1 --autoplay --autoplay-stay --frames 700 --setting store_url= --layout-report 700:" +
        rating.string());
    EXPECT_TRUE(Shows(Report(rating), "cancle_btn"));
    EXPECT_FALSE(Shows(Report(rating), "reward_btn"));

    Journey other("offers-settings");
    Join(other, "returning");
    const fs::path settings = other.Path() / "settings.json";
    other.Play("--frames 100 --setting feedback_mail= --tap 61:SetBtn --layout-report 100:" +
               settings.string());
    EXPECT_TRUE(Shows(Report(settings), "sound_btn"));
    EXPECT_FALSE(Shows(Report(settings), "Feedback/Button"));
}
