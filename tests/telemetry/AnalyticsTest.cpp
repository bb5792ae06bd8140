/*
 * Tests the way of an analytics event from the helper and the controller through the gateway to a
 * service, here a fake that records what arrives. Events are held until the service says it is
 * ready, noisy ones are sampled by a figure the test sets, and launch counts live in the store.
 * Gateway, policy and the store pointer are shared by the whole process, so the fixture sets them
 * up before each test and resets them after it.
 */
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "telemetry/AnalyticsGateway.h"
#include "telemetry/LogPolicy.h"
#include "telemetry/StatisticsController.h"
#include "telemetry/StatisticsHelper.h"

namespace
{
struct FakeService : AnalyticsService
{
    // Kept instead of called, so that the test picks the moment of readiness. It is empty until
    // StartClient() has asked for it, and calling it before that throws.
    std::function<void(bool)> pendingReady;
    std::vector<std::pair<std::string, AnalyticsParams>> events;
    void CheckDependencies(std::function<void(bool)> onDone) override { pendingReady = std::move(onDone); }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override
    {
        events.emplace_back(name, params);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        // Properties share the list with events under a prefixed name, so one comparison of
        // Names() checks the order of both.
        events.emplace_back("property:" + name, AnalyticsParams{{"value", value}});
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.first);
        return names;
    }
};

class AnalyticsTest : public EngineFixture
{
protected:
    AnalyticsTest()
    {
        KeyValueStore::SetShared(&store);
        AnalyticsGateway::Instance().Reset();
        StatisticsHelper::ResetTimers();
        // The lambda reads the member on each call, so a test can change nextRandom midway. It
        // also holds this, which is why the destructor replaces the source.
        LogPolicy::Instance().SetRandomSource([this] { return nextRandom; });
    }
    ~AnalyticsTest() override
    {
        AnalyticsGateway::Instance().Reset();
        LogPolicy::Instance().SetRandomSource(nullptr);
        KeyValueStore::SetShared(nullptr);
    }
    void StartReady()
    {
        StatisticsController::Instance()->StartClient(&service);
        service.pendingReady(true);
        // Drops whatever the start itself sent, so events[0] is the first event of the test's own
        // steps.
        service.events.clear();
    }

    KeyValueStore store;
    FakeService service;
    float nextRandom = 0.5f;
};
} // namespace

TEST_F(AnalyticsTest, EventsWaitForReadinessAndKeepTheirOrderAndParameters)
{
    StatisticsController::Instance()->StartClient(&service);
    StatisticsHelper::GameStart("40-1", 120);
    StatisticsController::Instance()->SetUserProperty("utm_source", "mail");
    StatisticsHelper::ShowBigMap("40");
    EXPECT_TRUE(service.events.empty());
    bool readyCallback = false;
    AnalyticsGateway::Instance().OnReady([&] { readyCallback = true; });

    service.pendingReady(true);
    EXPECT_TRUE(readyCallback);
    ASSERT_EQ(service.Names(),
              (std::vector<std::string>{"game_start", "property:utm_source", "home_map_show"}));
    const AnalyticsParams& start = service.events[0].second;
    EXPECT_EQ(start[0], (std::pair<std::string, AnalyticsValue>{"stage", std::string("40-1")}));
    EXPECT_EQ(start[1], (std::pair<std::string, AnalyticsValue>{"bucket", int64_t(120)}));
    EXPECT_EQ(service.events[2].second[0].second, AnalyticsValue(std::string("40")));
}

TEST_F(AnalyticsTest, NoisyEventsAreSampledAndGameplayEventsAlwaysSent)
{
    StartReady();
    nextRandom = 0.5f;
    AnalyticsGateway::Instance().LogEvent("ad_load_success", {});
    StatisticsHelper::GameStart("1-1", 3);
    nextRandom = 0.005f;
    AnalyticsGateway::Instance().LogEvent("ad_load_success", {});
    // With 0.5 the first ad_load_success is dropped while game_start passes; with 0.005 the second
    // one is let through. That is why game_start comes first here.
    EXPECT_EQ(service.Names(), (std::vector<std::string>{"game_start", "ad_load_success"}));
}

TEST_F(AnalyticsTest, ConversionAndVisitTimes)
{
    StartReady();
    StatisticsHelper::Evaluation_Pop(true, 5);
    EXPECT_EQ(service.events[0].second[0].second, AnalyticsValue(std::string("True")));
    EXPECT_EQ(service.events[0].second[1].second, AnalyticsValue(int64_t(5)));

    StatisticsHelper::GameStart("1-1", 3);
    Frames(60, 0.05); // 3 s
    StatisticsHelper::GameReturn("1-1", 1);
    Frames(20, 0.05); // 1 s more: the second return counts from the first
    StatisticsHelper::GameReturn("1-1", 1);
    // Events 0 and 1 are the evaluation and the game start, so the returns are 2 and 3, and their
    // third parameter is the time in seconds: 60 x 0.05 = 3, then 20 x 0.05 = 1.
    double first = std::get<double>(service.events[2].second[2].second);
    double second = std::get<double>(service.events[3].second[2].second);
    EXPECT_NEAR(first, 3.0, 1e-3);
    EXPECT_NEAR(second, 1.0, 1e-3);
    EXPECT_EQ(service.events[2].second[1].second, AnalyticsValue(int64_t(1)));
}

TEST_F(AnalyticsTest, LaunchCountersAndRetention)
{
    StatisticsController* controller = StatisticsController::Instance();
    StartReady();
    EXPECT_EQ(store.GetInt("uac_open_times"), 1);
    EXPECT_TRUE(service.events.empty()); // first launch: only the first-open time is stored
    int64_t first = store.GetInt("uac_first_open_time", -1);
    EXPECT_EQ(first, clock.UtcSeconds());

    controller->CountLaunch();
    controller->CountLaunch(); // third launch, same day
    // StartReady() counted the first launch, so these two calls make three.
    EXPECT_EQ(service.Names(), std::vector<std::string>{"open_time_three"});

    service.events.clear();
    // 86,400,000,000 microseconds are 86,400 seconds, exactly one day.
    clock.SetUtcMicros(clock.UtcMicros() + 86'400'000'000LL);
    controller->CountLaunch();
    EXPECT_EQ(service.Names(), (std::vector<std::string>{"retention_day1", "retention_week"}));
    service.events.clear();
    controller->CountLaunch();
    // A further launch on the same day repeats neither retention event.
    EXPECT_TRUE(service.events.empty());
}
