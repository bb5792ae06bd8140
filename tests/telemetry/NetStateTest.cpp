/*
 * Tests the network state that is sent as an analytics event. Without a probe address the state
 * comes from the reachability at once; with one, the event waits for the probe, and a probe that
 * fails on a connected device yields "neterror". The measured state stays in NetworkUtils::mState,
 * so the table of cases clears it before each new measurement.
 */
#include "LoopbackServer.h"
#include "TelemetryFixture.h"

namespace
{
struct RecordingService : AnalyticsService
{
    std::vector<std::pair<std::string, AnalyticsParams>> events;
    void CheckDependencies(std::function<void(bool)> onDone) override { onDone(true); }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override
    {
        events.emplace_back(name, params);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
};

class NetStateTest : public TelemetryFixture
{
protected:
    // This service is ready at once, so reported events land in its list without being held back.
    NetStateTest() { AnalyticsGateway::Instance().Start(&service); }

    // A port that was just free: nothing answers there.
    static int ClosedPort()
    {
        LoopbackServer probe;
        return probe.Port();
    }

    RecordingService service;
};
} // namespace

TEST_F(NetStateTest, WithoutAProbeTheReachabilityIsReportedAtOnce)
{
    // Asking before the first report does not settle the state: the report below still says
    // cellular.
    EXPECT_EQ(NetworkUtils::GetNetstate(), "wifi");
    reachability = NetworkReachability::CarrierData;
    NetworkUtils::ReportNetState("local-1");
    ASSERT_EQ(service.events.size(), 1u);
    EXPECT_EQ(service.events[0].first, "ad_netstate");
    EXPECT_EQ(service.events[0].second, (AnalyticsParams{{"value", 0.0},
                                                         {"ad_state", std::string("cellular")},
                                                         {"version", std::string("local-1")}}));
    // Measured once: later reachability changes do not alter the reported state.
    reachability = NetworkReachability::NotReachable;
    EXPECT_EQ(NetworkUtils::GetNetstate(), "cellular");
    // NetState() follows the reachability of the moment, while GetNetstate() keeps the measured
    // answer.
    EXPECT_EQ(NetworkUtils::NetState(), "notReachable");
}

TEST_F(NetStateTest, AProbeThatFailsWhileConnectedIsANetworkError)
{
    struct Case
    {
        bool serverUp;
        NetworkReachability reachability;
        const char* expected;
    };
    // A failed probe changes only the connected case, from "wifi" to "neterror"; the other two
    // keep the name of their reachability.
    for (const Case& c : {Case{true, NetworkReachability::LocalArea, "wifi"},
                          Case{false, NetworkReachability::LocalArea, "neterror"},
                          Case{false, NetworkReachability::NotReachable, "notReachable"},
                          Case{false, NetworkReachability::Unknown, "unknow"}})
    {
        SCOPED_TRACE(c.expected);
        // Built in place and only when the case needs it, as the server holds a thread and a mutex
        // and cannot be moved. It lives until the end of the round, past the probe.
        std::optional<LoopbackServer> server;
        if (c.serverUp)
            server.emplace();
        int port = c.serverUp ? server->Port() : ClosedPort();
        BuildSettings::Instance().probe_url = "http://127.0.0.1:" + std::to_string(port) + "/generate_204";
        reachability = c.reachability;
        // Without this the state measured in the round before would still stand.
        NetworkUtils::mState.reset();
        service.events.clear();

        NetworkUtils::ReportNetState();
        EXPECT_TRUE(service.events.empty()); // the probe answers on a later frame
        Settle();
        ASSERT_EQ(service.events.size(), 1u);
        EXPECT_EQ(std::get<std::string>(service.events[0].second[1].second), c.expected);
        EXPECT_EQ(NetworkUtils::GetNetstate(), c.expected);
        if (c.serverUp)
        {
            EXPECT_EQ(server->Hits().at(0).path, "/generate_204");
        }
    }
}
