/*
 * Checks how paint buckets are spent, recovered over time and limited, by looking at the count,
 * the stored record and the order of the events raised. A test adjusts `settings` and the stored
 * economy first and then calls Start, which loads the player data and creates the manager.
 * Creating it already credits offline time and may open a countdown, so tests clear `events`
 * before the action they measure. Unless a test changes it, the limit is 30 and a cycle brings 5
 * buckets in 300 seconds.
 */
#include "player/EconomyMgr.h"
#include "player/EconomyRanges.h"
#include "player/MemoryRecordStore.h"
#include "player/RecordJson.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "support/EngineFixture.h"

#include <memory>

namespace
{
class EconomyMgrTest : public EngineFixture
{
protected:
    EconomyMgrTest()
    {
        settings.bucket_upperlimit = 30;
        settings.bucket_recovery_time = 300;
        settings.bucket_recovery_num = 5;
        // Keeps the bare pointer to the name, which is fine for the string literals passed below.
        auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        GameResponse::OnPaintBucketChange.Add(Delegate<>::Keyed(this, 1, note("Change")));
        GameResponse::OnPaintBucketFull.Add(Delegate<>::Keyed(this, 2, note("Full")));
        GameResponse::OnPaintBucketNotFull.Add(Delegate<>::Keyed(this, 3, note("NotFull")));
        GameResponse::OnPaintBucketRecoverOpen.Add(Delegate<const std::string&>::Keyed(
            this, 4, [this](const std::string& text) { events.push_back("Open " + text); }));
        GameResponse::OnPaintBucketRecoverTimeUpdate.Add(
            Delegate<const std::string&>::Keyed(this, 5,
                                                [this](const std::string& text) {
                                                    updates.push_back({Time::unscaledTime(), text});
                                                }));
    }
    // The listeners and the sources capture this fixture but live outside it, so they must go
    // before its members do.
    ~EconomyMgrTest() override
    {
        GameResponse::ClearAll();
        EconomyMgr::SetSources({});
    }

    int64_t Now() const { return clock.UtcSeconds(); }

    // A returning player whose stored economy holds these buckets and this cycle stamp.
    void StoreEconomy(int32_t buckets, const std::string& stamp, int32_t limitBucket = 0)
    {
        // Has to run before Start, which reads the stored text once into `data`. A stamp of "0"
        // stands for no running cycle.
        EconomyRecord record;
        record.PaintBucket = buckets;
        record.LimitBucket = limitBucket;
        record.PBTriggerRecoverUnixTime = stamp;
        store.values[UserData::EconomyRecord_Key] = RecordJson::Write(record);
    }
    EconomyMgr& Start()
    {
        // The data must be loaded and the sources set before Instance is first called, since the
        // new manager reads both at once. The limit passed here is also the bucket count of a
        // player without a stored economy.
        data = std::make_unique<UserData>(store, settings.bucket_upperlimit);
        data->LoadUserData();
        EconomyMgr::SetSources({[this] { return settings; }, [this] { return data.get(); }});
        EconomyMgr& mgr = *EconomyMgr::Instance();
        return mgr;
    }
    EconomyRecord& Record() { return data->GetEconomyReocrd(); }
    // Quarter-second frames keep the wall clock on whole microseconds.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 4 + 0.5), 0.25); }

    EconomySettings settings;
    MemoryRecordStore store;
    std::unique_ptr<UserData> data;
    std::vector<std::string> events;
    std::vector<std::pair<float, std::string>> updates;
};

using Events = std::vector<std::string>;
} // namespace

// 29 + 5 would be 34, so the cycle's gain is cut to 30. Being full, the manager opens no further
// countdown and sets the stamp back to "0".
TEST_F(EconomyMgrTest, CompletedCycleClampsAtTheLimitAndStartsNoOther)
{
    StoreEconomy(29, "0");
    EconomyMgr& mgr = Start();
    EXPECT_EQ(events, (Events{"Open 05:00"}));
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now()));

    events.clear();
    RunSeconds(300);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 30);
    EXPECT_EQ(events, (Events{"Full", "Change"}));
    EXPECT_FALSE(mgr.isTriggerPBRecover);
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, "0");
}

// From 30, the advert gives 34 and one tile leaves 33, still at or above the limit, so no
// countdown starts. Three buckets from time then add nothing, yet the events are raised all the
// same.
TEST_F(EconomyMgrTest, AdvertBucketsGoAboveTheLimitAndTimeBucketsDoNot)
{
    StoreEconomy(30, "0");
    EconomyMgr& mgr = Start();
    EXPECT_EQ(events, (Events{"Full"}));

    events.clear();
    mgr.AddPaintBucket(4, EconomyPath::Ad);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 34);
    EXPECT_EQ(events, (Events{"Full", "Change"}));

    events.clear();
    mgr.ConsumePaintBucket();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 33);
    EXPECT_EQ(events, (Events{"Change"})) << "still full: no countdown, no NotFull";
    EXPECT_FALSE(mgr.isTriggerPBRecover);

    events.clear();
    mgr.AddPaintBucket(3, EconomyPath::Time);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 33);
    EXPECT_EQ(events, (Events{"Full", "Change"}));

    // Written straight into the record, from which the manager takes its count. With nothing left,
    // consuming neither goes below zero nor raises an event.
    Record().PaintBucket = 0;
    events.clear();
    EXPECT_FALSE(mgr.CanPaint());
    mgr.ConsumePaintBucket();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 0);
    EXPECT_TRUE(events.empty());
}

// The stored stamp is 5000 s old, long enough for 16 cycles, but a full player has no cycle to
// resume. The step to 29 must open a whole one.
TEST_F(EconomyMgrTest, ConsumingBelowTheLimitStartsAFreshCycle)
{
    StoreEconomy(30, std::to_string(Now() - 5000));
    EconomyMgr& mgr = Start();
    events.clear();
    // Moves the time on, so a stamp equal to Now() can only come from the consume below and not
    // from the start.
    clock.Advance(10);
    mgr.ConsumePaintBucket();
    EXPECT_EQ(events, (Events{"Change", "Open 05:00", "NotFull"}));
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now()));
}

// Exact halves go to the even neighbour: 1.5 x 25 = 37.5 gives 38, 0.5 x 73 = 36.5 gives 36 and
// 2.5 x 1 gives 2. The same factor and value go into the fields behind all four getters, so one
// expected number serves them all.
TEST_F(EconomyMgrTest, ProductsAreRoundedHalfToEvenInSinglePrecision)
{
    EconomyMgr& mgr = Start();
    struct Case
    {
        float factor;
        int32_t value;
        int32_t expected;
    };
    for (const Case& c : {Case{1.5f, 25, 38}, Case{2.5f, 1, 2}, Case{0.5f, 73, 36}, Case{0.5f, 75, 38},
                          Case{1.1f, 10, 11}, Case{1.0f, 0, 0}})
    {
        mgr.global.upperlimit_increase = c.factor;
        mgr.global.bucket_upperlimit = c.value;
        mgr.global.ad_reward_increase = c.factor;
        mgr.global.bucket_recovery_num = c.value;
        mgr.global.ad_buckets = c.value;
        mgr.global.ad_start = c.value;
        EXPECT_EQ(mgr.GetUperBucketLimit(), c.expected) << c.factor << " x " << c.value;
        EXPECT_EQ(mgr.GetPBRecoverNum(), c.expected);
        EXPECT_EQ(mgr.GetAdBucket(), c.expected);
        EXPECT_EQ(mgr.GetAdStar(), c.expected);
    }
    // The last case left a base limit of 0, so what remains is the bought capacity alone.
    Record().LimitBucket = 4;
    EXPECT_EQ(mgr.GetUperBucketLimit(), 4);
}

// A new player gets the plain 25 buckets, while the limit is 25 x 1.5 = 37.5, rounded to 38. That
// leaves the player below the limit from the first moment.
TEST_F(EconomyMgrTest, FirstLaunchBelowARaisedLimitStartsAWholeCycleAtOnce)
{
    settings.upperlimit_increase = 1.5f;
    settings.bucket_upperlimit = 25;
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 25);
    EXPECT_EQ(mgr.GetUperBucketLimit(), 38);
    EXPECT_TRUE(mgr.isTriggerPBRecover);
    EXPECT_EQ(events, (Events{"Change", "Open 05:00"}));
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now()));
}

// 1000 s hold three whole cycles of 300 s, worth 3 x 2 = 6 buckets, with 100 s left over. The
// stamp moves forward by the 900 s credited, which leaves 200 s, shown as 03:20, until the next
// gain.
TEST_F(EconomyMgrTest, OfflineTimeCreditsWholeCyclesAndResumesTheBrokenOne)
{
    settings.bucket_recovery_num = 2;
    StoreEconomy(10, std::to_string(Now() - 1000));
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 16);
    EXPECT_EQ(events, (Events{"Change", "Open 03:20"}));
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now() - 100));
    EXPECT_TRUE(Logged("此次离线获得的颜料桶数量是-->6"));

    events.clear();
    RunSeconds(200);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 18);
    EXPECT_EQ(events, (Events{"Change", "Open 05:00"}));
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now()));
}

// The three cycles are worth 6 buckets, but 27 + 6 = 33 is cut to 30 and no countdown follows.
TEST_F(EconomyMgrTest, OfflineCreditStopsAtTheLimit)
{
    settings.bucket_recovery_num = 2;
    StoreEconomy(27, std::to_string(Now() - 1000));
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 30);
    EXPECT_FALSE(mgr.isTriggerPBRecover);
    EXPECT_EQ(events, (Events{"Full", "Change", "Full"}));
}

// The stamp lies 100 s in the future, so the elapsed time is negative and credits nothing. The
// wait becomes 300 + 100 = 400 s, shown as 06:40, and the stamp stays as it is.
TEST_F(EconomyMgrTest, ClockSetBackCreditsNothingAndWaitsLonger)
{
    StoreEconomy(10, std::to_string(Now() + 100));
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 10);
    EXPECT_EQ(events, (Events{"Change", "Open 06:40"}));
    EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now() + 100));

    RunSeconds(400);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 15);
}

// Stamps count UTC seconds, so moving the device to another zone credits nothing; a record of an
// older build (no version) holds local stamps, read back under the device's zone.
TEST_F(EconomyMgrTest, ZoneChangesCreditNothingAndOlderLocalStampsReadBack)
{
    struct Case
    {
        const char* name;
        int64_t storedStampShift; // added to the UTC stamp of 1000 s ago
        bool olderBuild;
        int32_t expected;
    };
    const int64_t east = 8 * 3600;
    for (const Case& c : {Case{"stamped here, now eight hours east", 0, false, 25},
                          Case{"older build stamped local time eight hours east", east, true, 25}})
    {
        SCOPED_TRACE(c.name);
        clock.SetLocalOffsetSeconds(east);
        // In both cases the real gap is 1000 s: three cycles of 5 buckets turn 10 into 25 and
        // leave 100 s. The older stamp is 28,800 s ahead until the device's offset is taken off
        // again; counted as it stands, it would lie in the future and credit nothing.
        StoreEconomy(10, std::to_string(Now() - 1000 + c.storedStampShift));
        CommonRecord common;
        if (!c.olderBuild)
            common.versionName = "1.0";
        store.values[UserData::CommonRecord_Key] = RecordJson::Write(common);
        EconomyMgr& mgr = Start();
        EXPECT_EQ(mgr.GetPaintBucketNum(), c.expected);
        EXPECT_EQ(Record().PBTriggerRecoverUnixTime, std::to_string(Now() - 100));
        // A missing version is what marks a stamp as local, so one has to be present after the
        // load.
        EXPECT_TRUE(data->GetCommonRecord().versionName.has_value());
        // Without this the next round would get the same manager again instead of one that reads
        // the new record. ClearAll also drops the fixture's own listeners, so the rounds check
        // state and not events.
        DestroyImmediate(mgr.GetNode());
        GameResponse::ClearAll();
    }
}

// Stored counters out of range are put back with a log line: a negative bought capacity no longer
// stops recovery, negative buckets count from zero, absurd ones stop at the capacity.
TEST_F(EconomyMgrTest, StoredCountersOutOfRangeArePutBack)
{
    struct Case
    {
        int32_t buckets, limit;
        int32_t expectedBuckets, expectedLimit;
    };
    // The largest bought capacity is 9970 because the limit of 30 counts towards a total of
    // 10,000.
    for (const Case& c : {Case{10, -1000, 10, 0}, Case{-50, 0, 0, 0}, Case{2147483647, 0, 30, 0},
                          Case{10, 2147483647, 10, 9970}})
    {
        SCOPED_TRACE(std::to_string(c.buckets) + " buckets, " + std::to_string(c.limit) + " bought");
        // Each case has to produce its own log line.
        logs.clear();
        StoreEconomy(c.buckets, "0", c.limit);
        EconomyMgr& mgr = Start();
        EXPECT_EQ(mgr.GetPaintBucketNum(), c.expectedBuckets);
        EXPECT_EQ(Record().LimitBucket, c.expectedLimit);
        EXPECT_TRUE(Logged("EconomyRecord: ")) << "out of range is logged";
        // Recovery must run exactly when the corrected count is below the corrected limit: 10 of
        // 10,000 runs, 30 of 30 does not.
        EXPECT_EQ(mgr.isTriggerPBRecover, c.expectedBuckets < 30 + c.expectedLimit);
        DestroyImmediate(mgr.GetNode());
        GameResponse::ClearAll();
    }
}

// The capacity starts at 30 + 9960 = 9990, so growing by 15 would give 10,005 and stops at 10,000.
// A negative growth is refused with a log line and changes nothing.
TEST_F(EconomyMgrTest, BoughtCapacityAndHeldBucketsStopAtTheirLargest)
{
    StoreEconomy(30, "0", 9960);
    EconomyMgr& mgr = Start();
    mgr.GetBucketLimit(15);
    EXPECT_EQ(mgr.GetUperBucketLimit(), 10'000);
    mgr.GetBucketLimit(-100);
    EXPECT_EQ(mgr.GetUperBucketLimit(), 10'000);
    EXPECT_TRUE(Logged("the capacity cannot grow by -100"));
    mgr.AddPaintBucket(2'000'000'000, EconomyPath::Ad);
    EXPECT_EQ(mgr.GetPaintBucketNum(), EconomyRanges::kMaxHeldBuckets);
}

// A stamp that is not a number counts as no running cycle, so the countdown starts at its full
// length.
TEST_F(EconomyMgrTest, UnreadableStampCreditsNothing)
{
    StoreEconomy(10, "yesterday");
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 10);
    EXPECT_EQ(events, (Events{"Change", "Open 05:00"}));
}

// The bucket count stays at 30, so no Change is raised; it is the limit of 35 that makes the
// player fall short.
TEST_F(EconomyMgrTest, RaisingTheCapacityAtFullStartsACountdown)
{
    StoreEconomy(30, "0");
    EconomyMgr& mgr = Start();
    events.clear();
    mgr.GetBucketLimit(5);
    EXPECT_EQ(mgr.GetUperBucketLimit(), 35);
    EXPECT_FALSE(mgr.IsPaintBucketFull());
    EXPECT_TRUE(mgr.isTriggerPBRecover);
    EXPECT_EQ(events, (Events{"Open 05:00"}));
}

TEST_F(EconomyMgrTest, CountdownTextFollowsTheRemainingTime)
{
    StoreEconomy(29, "0");
    Start();
    Frames(60);
    ASSERT_FALSE(updates.empty());
    // Part seconds are cut off, so 299.9 s already reads 04:59.
    EXPECT_EQ(updates.front().second, "04:59");
    EXPECT_LT(updates.front().first, 0.25f);
    EXPECT_EQ(updates.back().second, "04:59");

    // Once a second has passed, every frame updates the text.
    size_t afterOneSecond = updates.size();
    Frames(60);
    EXPECT_EQ(updates.size(), afterOneSecond + 60);
    EXPECT_EQ(updates.back().second, "04:58");
}

// 10 s in front and 650 s away make 660 s: two cycles bring 10 buckets and the remaining 60 s
// leave 240 s, shown as 04:00.
TEST_F(EconomyMgrTest, ReturningToTheForegroundRestartsFromTheStamp)
{
    StoreEconomy(10, "0");
    EconomyMgr& mgr = Start();
    RunSeconds(10);
    // Away for 650 s without a frame, as the app in the background.
    clock.Advance(650);
    // The old countdown is dropped before CheckRecover opens a new one from the stamp. After
    // another 240 s just one gain may arrive, 20 + 5 = 25.
    mgr.CancelTimer();
    EXPECT_TRUE(Logged("取消了颜料桶的计时器"));
    events.clear();
    mgr.CheckRecover();
    EXPECT_EQ(mgr.GetPaintBucketNum(), 20);
    EXPECT_EQ(events, (Events{"Change", "Open 04:00"}));

    RunSeconds(240);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 25) << "the cancelled countdown never completes";
}

// Ten missing buckets at 5 a cycle take two cycles, 600 s.
TEST_F(EconomyMgrTest, TimeUntilFullCountsWholeCyclesOfTheMissingBuckets)
{
    StoreEconomy(20, "0");
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.GetPBFullUnixTime_seconds(), 600);
    EXPECT_EQ(mgr.GetPBFullUnixTime(), std::to_string(Now() + 600));

    // No number of cycles can be worked out from a gain of 0, so the answer falls back to the
    // length of one cycle and the case is logged.
    mgr.global.bucket_recovery_num = 0;
    EXPECT_EQ(mgr.GetPBFullUnixTime_seconds(), 300);
    EXPECT_TRUE(Logged("获取颜料桶Full的事件出错"));

    Record().PaintBucket = 30;
    EXPECT_EQ(mgr.GetPBFullUnixTime(), "0");
}

// Asking for a pack that has no entry yet returns 0 and also creates the entry. The three counts
// are kept apart: adding to one leaves the others alone.
TEST_F(EconomyMgrTest, StarsAreCountedInTotalPerPackAndPerLevel)
{
    EconomyMgr& mgr = Start();
    EXPECT_EQ(mgr.StarPoint_Map("4"), 0);
    EXPECT_TRUE(Record().MaptoUnLockedStar.Contains("4"));
    mgr.AddStartPoint();
    mgr.AddStartPoint();
    mgr.AddStartPoint_Map("4");
    mgr.AddStartPoint_SamllMap("4-2", 2);
    EXPECT_EQ(mgr.StartPoint(), 2);
    EXPECT_EQ(mgr.StarPoint_Map("4"), 1);
    EXPECT_EQ(Record().GetStartPoint_SmallMap("4-2"), 2);
}

// The 300 s that replace the 0 are also used for the offline credit: three cycles of 5 turn 10
// into 25.
TEST_F(EconomyMgrTest, NonPositiveCycleLengthIsReportedAndReplaced)
{
    settings.bucket_recovery_time = 0;
    StoreEconomy(10, std::to_string(Now() - 1000));
    EconomyMgr& mgr = Start();
    EXPECT_TRUE(Logged("bucket_recovery_time 0 is outside 1…86400; the default is kept"));
    EXPECT_EQ(mgr.PBRecoverSecond, 300);
    EXPECT_EQ(mgr.GetPaintBucketNum(), 25);
}

// Start is not used here, because the source has to give a null player. Each call must then return
// quietly, and CanPaint must answer no.
TEST_F(EconomyMgrTest, WithoutPlayerDataNothingIsCountedOrRaised)
{
    EconomyMgr::SetSources({[this] { return settings; }, [] { return static_cast<UserData*>(nullptr); }});
    EconomyMgr& mgr = *EconomyMgr::Instance();
    mgr.AddPaintBucket(3, EconomyPath::Ad);
    mgr.ConsumePaintBucket();
    mgr.CheckRecover();
    EXPECT_FALSE(mgr.CanPaint());
    EXPECT_TRUE(events.empty());
}
