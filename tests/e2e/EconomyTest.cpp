#include "e2e/Journey.h"
#include "telemetry/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace
{
// Writes `text` under `key` in the store of a data folder, as an earlier run would have left it.
void Store(const std::filesystem::path& data, const std::string& key, const std::string& text)
{
    KeyValueStore store(data);
    store.SetText(key, text);
    store.Save();
    store.Flush();
}
} // namespace

// The app may go to the background at any frame of the boot; when it comes back the economy
// still starts from the stored record and the table row.
TEST(Economy, APauseAtAnyBootFrameKeepsTheStoredBucketsAndCapacity)
{
    Journey player("economy-pause");
    // 50 buckets held and 30 capacity bought on top of the table's 240; no countdown running.
    Store(player.Path(), "EconomyRecord",
          R"({"CurrentStarPoint":0,"PaintBucket":50,"LimitBucket":30,"PBTriggerRecoverUnixTime":"0",)"
          R"("MaptoUnLockedStar":{},"smallMapToUnLockedStar":{}})");
    const std::filesystem::path hud = player.Path() / "hud.json";
    // The boot runs from frame 1 to frame 12; a pause of one frame and a longer one at each.
    for (int pause = 1; pause <= 14; ++pause)
    {
        for (int length : {1, 4})
        {
            SCOPED_TRACE("paused at frame " + std::to_string(pause) + " for " + std::to_string(length));
            GameRun run = player.Play("--frames 60 --start-time 1798000000 --pause-at " +
                                      std::to_string(pause) + " --resume-at " +
                                      std::to_string(pause + length) + " --layout-report 50:" + hud.string());
            EXPECT_EQ(HudText(hud, "PaintBucketNum"), "50/270") << run.output;
            const nlohmann::json record = player.Record("EconomyRecord");
            EXPECT_EQ(record.value("PaintBucket", 0), 50) << record;
            EXPECT_EQ(record.value("LimitBucket", 0), 30) << record;
        }
    }
}

namespace
{
// The time zone of the runs started while it lives.
class Zone
{
public:
    explicit Zone(const char* zone)
    {
        const char* saved = std::getenv("TZ");
        had_ = saved != nullptr;
        saved_ = saved ? saved : "";
        Set(zone);
    }
    ~Zone() { had_ ? setenv("TZ", saved_.c_str(), 1) : unsetenv("TZ"); }
    void Set(const char* zone) { setenv("TZ", zone, 1); }

private:
    bool had_ = false;
    std::string saved_;
};

int64_t StoredSeconds(const nlohmann::json& record, const char* key)
{
    return std::stoll(record.value(key, std::string("0")));
}
} // namespace

// A player who flies from UTC to UTC+8 and opens the game a minute later gets a minute's worth of
// recovery, not eight hours; a record of an older build, stamped on the local clock, reads the same.
TEST(Economy, ATimeZoneChangeGrantsNothingAndOlderLocalStampsReadBack)
{
    constexpr int kCycleSeconds = 300;
    constexpr int kPerCycle = 10;
    const int64_t east = 8 * 3600;
    Zone zone("UTC");
    Journey player("economy-zone");
    player.Play("--autoplay new-player --start-time 1798000000");
    const nlohmann::json economy = player.Record("EconomyRecord");
    nlohmann::json common = player.Record("CommonRecord");
    const int held = economy.value("PaintBucket", 0);
    const int64_t countdownStart = StoredSeconds(economy, "PBTriggerRecoverUnixTime");
    const int64_t back = StoredSeconds(common, "offLineUnixTime") + 60;
    ASSERT_GT(countdownStart, 0) << economy;
    const int64_t cycles = (back - countdownStart) / kCycleSeconds;

    struct Case
    {
        const char* name;
        bool olderBuild;
    };
    for (const Case& c : {Case{"stamped by this build", false}, Case{"stamped by an older build", true}})
    {
        SCOPED_TRACE(c.name);
        nlohmann::json stored = economy;
        nlohmann::json storedCommon = common;
        if (c.olderBuild)
        {
            // The older build stamped the wall clock of the zone it ran in, eight hours east.
            stored["PBTriggerRecoverUnixTime"] = std::to_string(countdownStart + east);
            storedCommon["offLineUnixTime"] = std::to_string(back - 60 + east);
            storedCommon["versionName"] = nullptr;
        }
        Store(player.Path(), "EconomyRecord", stored.dump());
        Store(player.Path(), "CommonRecord", storedCommon.dump());
        zone.Set("<+08>-8");
        GameRun run = player.Play("--frames 60 --log-level info --start-time " + std::to_string(back));
        EXPECT_NE(run.output.find("此次离线获得的颜料桶数量是-->" + std::to_string(cycles * kPerCycle)),
                  std::string::npos)
            << run.output;
        const nlohmann::json after = player.Record("EconomyRecord");
        EXPECT_EQ(after.value("PaintBucket", 0), held + int(cycles) * kPerCycle) << after;
        EXPECT_NEAR(double(StoredSeconds(after, "PBTriggerRecoverUnixTime")),
                    double(countdownStart + cycles * kCycleSeconds), 1.0)
            << after;
        EXPECT_TRUE(player.Record("CommonRecord")["versionName"].is_string());
        EXPECT_EQ(run.output.find("time stamps of an older build read as local time") != std::string::npos,
                  c.olderBuild);
    }
}

namespace
{
// A remote configuration answered from a file beside the player's data.
std::string RemoteFile(const Journey& player, const std::string& json)
{
    const std::filesystem::path file = player.Path() / "remote.json";
    std::filesystem::create_directories(player.Path());
    std::ofstream(file) << json;
    return "--setting remote_config_file=" + file.string() + " ";
}

// The capacity the pack bot gains in pack 40 from the capacity offers, with this "limit" setting.
int CapacityGained(const std::string& name, const std::string& arguments,
                   const std::function<void(Journey&)>& before = nullptr)
{
    Journey player(name);
    if (before)
        before(player);
    player.Play(arguments + "--autoplay-pack 40");
    return player.Record("EconomyRecord").value("LimitBucket", -1);
}
} // namespace

// The "limit" text is read by one reader wherever it comes from: a remote text with spaces is the
// same numbers, and a stored negative one is refused (the offer keeps its defaults) instead of
// shrinking the capacity.
TEST(Economy, TheLimitSettingHasOneReaderThatRefusesNegatives)
{
    const int usual = CapacityGained("economy-limit-usual", "");
    ASSERT_GT(usual, 0);

    Journey remote("economy-limit-remote");
    const std::string spaced = RemoteFile(remote, R"({"adconfig":" 10 | 30 | 500 "})");
    GameRun run = remote.Play(spaced + "--frames 60 --log-level info");
    EXPECT_EQ(remote.Text("limit"), "10|30|500") << run.output;
    run = remote.Play(spaced + "--autoplay-pack 40 --log-level info");
    EXPECT_EQ(run.output.find("refused"), std::string::npos) << run.output;
    EXPECT_EQ(remote.Record("EconomyRecord").value("LimitBucket", -1), 2 * usual);

    const int negative = CapacityGained("economy-limit-negative", "",
                                        [](Journey& player) { Store(player.Path(), "limit", "-100|0|0"); });
    EXPECT_EQ(negative, usual);
}

// Stored counters out of range are put back: recovery runs again and the buckets count from 0.
TEST(Economy, StoredCountersOutOfRangeArePutBackAndRecoveryRuns)
{
    Journey player("economy-stored-range");
    Store(player.Path(), "EconomyRecord",
          R"({"CurrentStarPoint":0,"PaintBucket":-50,"LimitBucket":-1000,"PBTriggerRecoverUnixTime":"0",)"
          R"("MaptoUnLockedStar":{},"smallMapToUnLockedStar":{}})");
    GameRun run = player.Play("--frames 60 --start-time 1798000000");
    EXPECT_NE(run.output.find("EconomyRecord: LimitBucket -1000 is outside"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("EconomyRecord: PaintBucket -50 is outside"), std::string::npos) << run.output;
    nlohmann::json record = player.Record("EconomyRecord");
    EXPECT_EQ(record.value("PaintBucket", -1), 0) << record;
    EXPECT_EQ(record.value("LimitBucket", -1), 0) << record;

    // Ten minutes later two cycles of 20 buckets have come back.
    player.Play("--frames 60 --start-time 1798000601");
    EXPECT_EQ(player.Record("EconomyRecord").value("PaintBucket", -1), 40);
}

// A remote "initconfig" that would give absurd or empty figures is refused with a log line and
// never cached: a new player starts with the table's 240 buckets, online and offline.
TEST(Economy, RemoteFiguresOutOfRangeAreRefusedAndNeverCached)
{
    for (const char* text : {"2147483647|30|10", "0|0|0"})
    {
        SCOPED_TRACE(text);
        Journey player("economy-remote-range");
        const std::filesystem::path hud = player.Path() / "hud.json";
        GameRun run = player.Play(RemoteFile(player, std::string(R"({"initconfig":")") + text + R"("})") +
                                  "--frames 150 --layout-report 140:" + hud.string());
        EXPECT_NE(run.output.find("refused"), std::string::npos) << run.output;
        EXPECT_EQ(HudText(hud, "PaintBucketNum"), "240/240");
        EXPECT_EQ(player.Text("initconfig"), "");
    }
}

// A remote answer that comes after the boot stopped waiting changes nothing in the run it comes
// in; the next start applies it before the economy starts.
TEST(Economy, ARemoteAnswerAfterTheStartWaitsForTheNextStart)
{
    LoopbackServer server(R"({"initconfig":"300|5|20","adconfig":"10|30|500"})",
                          std::chrono::milliseconds(1500));
    Journey player("economy-late-remote");
    const std::filesystem::path hud = player.Path() / "hud.json";
    // Some five seconds of frames: the boot's five-second wait is over well before the answer.
    GameRun run =
        player.Play("--setting remote_config_url=" + server.Base() + " --frames 120000 --log-level info " +
                    "--layout-report 119990:" + hud.string());
    ASSERT_EQ(server.Hits().size(), 1u) << run.output;
    EXPECT_NE(run.output.find("kept for the next start"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("inicongfig"), std::string::npos) << run.output;
    EXPECT_EQ(HudText(hud, "PaintBucketNum"), "240/240");
    EXPECT_EQ(player.Text("initconfig"), "300|5|20");
    EXPECT_EQ(player.Text("limit"), "10|30|500");

    player.Play("--frames 400 --layout-report 390:" + hud.string());
    EXPECT_EQ(HudText(hud, "PaintBucketNum"), "240/300");
}
