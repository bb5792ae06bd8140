/*
 * Tests how remote settings reach the game at launch. A new manager fetches at once from a
 * scripted service; the texts it gets are checked, applied to adConfig and to the table's global
 * row, and cached in the store for launches that bring none. ISRemoteOver tells the boot that it
 * may go on. Manager, table and flags are shared by the process, so the fixture sets them before
 * each test and clears them after it. The last two tests read a local source directly, without the
 * manager.
 */
#include "TelemetryFixture.h"
#include "config/ExcelDataMgr.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "telemetry/RemoteConfigMgr.h"

#include <fstream>
#include <optional>

namespace
{
struct ScriptedService : RemoteConfigService
{
    // What the next answer will say. A held answer reads it when Answer() is called, not when the
    // fetch began.
    RemoteFetchResult next;
    int fetches = 0;
    // Held answers wait for Answer(), as a slow network would.
    bool hold = false;
    std::function<void(const RemoteFetchResult&)> pending;
    void Fetch(double, std::function<void(const RemoteFetchResult&)> onDone) override
    {
        ++fetches;
        if (hold)
            pending = std::move(onDone);
        else
            onDone(next);
    }
    // Needs a fetch that was held, since pending is empty before that and calling it would throw.
    void Answer() { pending(next); }
};

class RemoteConfigTest : public TelemetryFixture
{
protected:
    RemoteConfigTest()
    {
        // Must be set before the first Instance(), because a new manager fetches as soon as it is
        // made.
        RemoteConfigMgr::serviceOverride = &service;
        RemoteConfigMgr::ISRemoteOver = false;
        // Differs from the defaults 5, 15, 50 and from the remote figures used below, so values
        // that nobody touched can be recognised.
        RemoteConfigMgr::adConfig = {1, 1, 1};
        Table& table = ExcelDataMgr::Instance()->Config();
        table.global.clear();
        globalDefine row;
        row.bucket_upperlimit = 200;
        row.ad_buckets = 30;
        row.bucket_recovery_num = 1;
        table.global.push_back(row);
    }
    ~RemoteConfigTest() override
    {
        // The manager goes first, while the service it was given still exists: members are
        // destroyed only after this body.
        RemoteConfigMgr::DestroyInstance();
        RemoteConfigMgr::serviceOverride = nullptr;
        RemoteConfigMgr::ISRemoteOver = false;
        RemoteConfigMgr::adConfig = {};
        ExcelDataMgr::Instance()->Config().global.clear();
    }

    // One launch: a new manager fetches at once.
    void Launch(std::map<std::string, std::string> values,
                RemoteFetchStatus status = RemoteFetchStatus::Success)
    {
        // Only a manager made anew fetches again, so the old one is dropped and the answer
        // prepared before Instance() is called. The table and the store are left alone and carry
        // over from launch to launch.
        RemoteConfigMgr::DestroyInstance();
        RemoteConfigMgr::ISRemoteOver = false;
        service.next = {};
        service.next.lastFetchStatus = status;
        service.next.values = std::move(values);
        RemoteConfigMgr::Instance();
    }
    static std::array<int, 3> Ad()
    {
        const AdConfigValues& a = RemoteConfigMgr::adConfig;
        // The same order as the figures in the text, so "7|20|60" reads as 7, 20, 60.
        return {a.complet, a.completad, a.buckt};
    }
    static std::array<int, 3> Global()
    {
        const globalDefine& g = ExcelDataMgr::Instance()->Config().Getglobal();
        return {g.bucket_upperlimit, g.ad_buckets, g.bucket_recovery_num};
    }

    ScriptedService service;
};
} // namespace

TEST_F(RemoteConfigTest, OfflineFirstLaunchUsesDefaultsThenTheCachedValues)
{
    Launch({});
    EXPECT_EQ(Ad(), (std::array<int, 3>{5, 15, 50}));
    // An empty but successful fetch gives the ad figures their defaults, while the global row
    // keeps what the table had.
    EXPECT_EQ(Global(), (std::array<int, 3>{200, 30, 1}));
    EXPECT_TRUE(RemoteConfigMgr::ISRemoteOver);
    EXPECT_TRUE(Logged("远程配置完成"));

    Launch({{"adconfig", "7|20|60"}, {"initconfig", "300|12|2"}});
    EXPECT_EQ(Ad(), (std::array<int, 3>{7, 20, 60}));
    EXPECT_EQ(Global(), (std::array<int, 3>{300, 12, 2}));
    // The ad text is fetched as "adconfig" but cached under "limit"; the other text uses one name
    // for both.
    EXPECT_EQ(store.GetText("limit"), "7|20|60");
    EXPECT_EQ(store.GetText("initconfig"), "300|12|2");

    // Offline again, after the table was read afresh.
    ExcelDataMgr::Instance()->Config().Getglobal().bucket_upperlimit = 200;
    logs.clear();
    Launch({});
    EXPECT_EQ(Ad(), (std::array<int, 3>{7, 20, 60}));
    // The limit was put back to 200 and the fetch brought nothing, so 300 can only come from the
    // cache.
    EXPECT_EQ(Global(), (std::array<int, 3>{300, 12, 2}));
    EXPECT_TRUE(Logged("远端没有配置,使用本地配置"));
    EXPECT_TRUE(RemoteConfigMgr::ISRemoteOver);
}

TEST_F(RemoteConfigTest, MalformedTextsApplyDefaultsAndStillFinish)
{
    // A good older text is in the cache on purpose: a malformed remote text leads to the defaults,
    // not back to this one, and leaves it stored.
    store.SetText("limit", "7|20|60");
    // The first text has a figure that is no number, the second only two figures of three.
    Launch({{"adconfig", "7|x|60"}, {"initconfig", "300|12"}});
    EXPECT_EQ(Ad(), (std::array<int, 3>{5, 15, 50}));
    EXPECT_EQ(Global(), (std::array<int, 3>{200, 30, 1}));
    EXPECT_EQ(store.GetText("limit"), "7|20|60");
    EXPECT_FALSE(store.HasKey("initconfig"));
    EXPECT_TRUE(RemoteConfigMgr::ISRemoteOver);
    EXPECT_GE(CountLogged(LogLevel::Error), 2);

    // A table without its global row cannot take initconfig; the boot still goes on.
    ExcelDataMgr::Instance()->Config().global.clear();
    Launch({{"initconfig", "300|12|2"}});
    EXPECT_TRUE(RemoteConfigMgr::ISRemoteOver);
    EXPECT_FALSE(store.HasKey("initconfig"));
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesTheBootWaiting)
{
    for (RemoteFetchStatus status :
         {RemoteFetchStatus::Failure, RemoteFetchStatus::Pending, RemoteFetchStatus::Throttled})
    {
        // The answer carries usable values, yet the status alone decides: nothing is applied and
        // the flag stays false.
        Launch({{"adconfig", "7|20|60"}}, status);
        EXPECT_FALSE(RemoteConfigMgr::ISRemoteOver);
        EXPECT_FALSE(RemoteConfigMgr::Instance()->IsFetched());
        EXPECT_EQ(Ad(), (std::array<int, 3>{1, 1, 1}));
    }
    // Three launches made three fetches, so a failure is not tried again within its launch.
    EXPECT_EQ(service.fetches, 3);
}

// Texts with spaces are applied and cached in their plain form; any figure out of range refuses the
// whole text, which is then neither applied nor cached (nor re-applied from an older cache).
TEST_F(RemoteConfigTest, FiguresOutOfRangeAreRefusedAndNeverCached)
{
    Launch({{"adconfig", " 7 | 20 | 60 "}, {"initconfig", "300 | 12 | 2"}});
    EXPECT_EQ(Ad(), (std::array<int, 3>{7, 20, 60}));
    EXPECT_EQ(Global(), (std::array<int, 3>{300, 12, 2}));
    EXPECT_EQ(store.GetText("limit"), "7|20|60");
    EXPECT_EQ(store.GetText("initconfig"), "300|12|2");

    // Launch() does not restore the table, so the row would still hold the 300, 12, 2 applied
    // before, and a refused text could not be told from an applied one.
    auto freshTable = []
    {
        globalDefine& row = ExcelDataMgr::Instance()->Config().Getglobal();
        row.bucket_upperlimit = 200;
        row.ad_buckets = 30;
        row.bucket_recovery_num = 1;
    };
    // Each text has three whole numbers, so it is the range that fails. In "300|12|301" the last
    // figure is more than the first, and in "300|20000|2" only the middle one is too large.
    for (const char* bad : {"2147483647|12|2", "0|0|0", "300|12|0", "300|12|301", "300|20000|2", "-5|12|2"})
    {
        freshTable();
        logs.clear();
        Launch({{"initconfig", bad}});
        EXPECT_EQ(Global(), (std::array<int, 3>{200, 30, 1})) << bad;
        // The older good text stays in the cache, but the row above shows that it was not applied
        // in place of the refused one.
        EXPECT_EQ(store.GetText("initconfig"), "300|12|2") << bad;
        EXPECT_TRUE(Logged("refused")) << bad;
        EXPECT_TRUE(RemoteConfigMgr::ISRemoteOver);
    }
    // One bad figure is enough: the two ones beside 99999 are not used either, and all three
    // values fall to their defaults.
    Launch({{"adconfig", "1|99999|1"}});
    EXPECT_EQ(Ad(), (std::array<int, 3>{5, 15, 50}));
    EXPECT_EQ(store.GetText("limit"), "7|20|60");

    // Written straight into the store, past the check on fetched texts. The launch then brings
    // nothing, so the cached text is read, and it is refused by the same kind of check.
    store.SetText("initconfig", "0|0|0");
    freshTable();
    logs.clear();
    Launch({});
    EXPECT_EQ(Global(), (std::array<int, 3>{200, 30, 1}));
    EXPECT_TRUE(Logged("refused"));
}

// An answer after the boot stopped waiting changes nothing in this run and is there at the next.
TEST_F(RemoteConfigTest, AnAnswerAfterTheStartIsKeptForTheNextStart)
{
    service.hold = true;
    Launch({{"adconfig", "7|20|60"}, {"initconfig", "300|12|2"}});
    // The window closes while the fetch is still held, so the answer in the next line comes too
    // late for this run.
    RemoteConfigMgr::Instance()->CloseStartWindow();
    service.Answer();
    EXPECT_EQ(Ad(), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(Global(), (std::array<int, 3>{200, 30, 1}));
    // The late answer does not raise the flag, though both texts are cached below.
    EXPECT_FALSE(RemoteConfigMgr::ISRemoteOver);
    EXPECT_EQ(store.GetText("limit"), "7|20|60");
    EXPECT_EQ(store.GetText("initconfig"), "300|12|2");
    EXPECT_TRUE(Logged("kept for the next start"));

    service.hold = false;
    // This fetch is empty, so the figures that follow can only come from what the late answer left
    // in the store.
    Launch({});
    EXPECT_EQ(Ad(), (std::array<int, 3>{7, 20, 60}));
    EXPECT_EQ(Global(), (std::array<int, 3>{300, 12, 2}));
}

TEST_F(RemoteConfigTest, LocalSourcesReadAJsonObjectOfTexts)
{
    std::filesystem::path file = dataDir / "remote.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(file) << R"({"adconfig":"7|20|60","initconfig":5})";
    LocalRemoteConfigService local(file.string(), {}, nullptr);
    RemoteFetchResult got;
    // With no web requests object given, the answer comes inside the call and got is filled on
    // return.
    local.Fetch(0, [&](const RemoteFetchResult& r) { got = r; });
    EXPECT_EQ(got.lastFetchStatus, RemoteFetchStatus::Success);
    // The figure 5 is not a text, so "initconfig" is left out and the rest of the object still
    // counts.
    EXPECT_EQ(got.values, (std::map<std::string, std::string>{{"adconfig", "7|20|60"}}));

    std::ofstream(file) << "[1,2";
    local.Fetch(0, [&](const RemoteFetchResult& r) { got = r; });
    EXPECT_EQ(got.lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_TRUE(got.faulted);

    // Neither a file nor an address: an empty fetch that succeeds at once.
    LocalRemoteConfigService none({}, {}, nullptr);
    none.Fetch(0, [&](const RemoteFetchResult& r) { got = r; });
    // The variable still held the failure from before, so a success here proves that a new answer
    // came.
    EXPECT_EQ(got.lastFetchStatus, RemoteFetchStatus::Success);
    EXPECT_TRUE(got.values.empty());
}

// A file a setting names is read off the frame and never past the web fetch's own limit.
TEST_F(RemoteConfigTest, AFileIsReadOffTheFrameUpToTheLimit)
{
    const std::filesystem::path fits = dataDir / "fits.json";
    const std::string object = R"({"adconfig":"7|20|60"})";
    // Padded with spaces, which JSON allows at the end, to exactly the limit: the largest file
    // that is still accepted.
    std::ofstream(fits) << object << std::string(LocalRemoteConfigService::kMaxBytes - object.size(), ' ');
    const std::filesystem::path over = dataDir / "over.json";
    // The 22 bytes of the object come on top of a full limit of spaces, so this file is 22 bytes
    // too long.
    std::ofstream(over) << object << std::string(LocalRemoteConfigService::kMaxBytes, ' ');
    struct Case
    {
        std::string file;
        RemoteFetchStatus status;
        std::string error;
    };
    // The device /dev/zero never ends, so its refusal shows that reading stops at the limit
    // instead of running to the end.
    const Case cases[] = {
        {fits.string(), RemoteFetchStatus::Success, ""},
        {over.string(), RemoteFetchStatus::Failure, over.string() + ": longer than 1048576 bytes"},
        {"/dev/zero", RemoteFetchStatus::Failure, "/dev/zero: longer than 1048576 bytes"},
        {(dataDir / "absent.json").string(), RemoteFetchStatus::Failure, "absent.json: cannot be read"},
    };
    for (const Case& c : cases)
    {
        LocalRemoteConfigService local(c.file, {}, &WebRequests::Get(engine));
        // Empty until the callback runs, which tells "no answer yet" from an answer with default
        // values.
        std::optional<RemoteFetchResult> got;
        local.Fetch(0, [&](const RemoteFetchResult& r) { got = r; });
        EXPECT_FALSE(got) << c.file << ": answered inside the frame";
        // The wait lets the read finish and post its result; the frame after it hands the result
        // to the callback. Both are needed, in this order.
        WebRequests::Get(engine).WaitForPosted(10);
        Frame();
        ASSERT_TRUE(got) << c.file;
        EXPECT_EQ(got->lastFetchStatus, c.status) << c.file;
        // An empty text is found at position 0 of any string, so this tests the message for the
        // failing cases only.
        EXPECT_NE(got->error.find(c.error), std::string::npos) << c.file << ": " << got->error;
        if (c.status == RemoteFetchStatus::Success)
        {
            EXPECT_EQ(got->values.at("adconfig"), "7|20|60");
        }
    }
}
