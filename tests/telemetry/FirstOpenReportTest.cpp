/*
 * Tests the first-open report from end to end: the controller builds a signed request, a server
 * inside the test process receives it, and a mark in the store keeps an accepted report from being
 * sent again. Each test with a server points the build settings at it, triggers the report, and
 * calls Settle() before it looks at the hits, the log or the store. The last test checks the
 * address alone and needs no server.
 */
#include "LoopbackServer.h"
#include "TelemetryFixture.h"
#include "engine/services/FileAdvertisingId.h"
#include "telemetry/StatisticsController.h"

#include <fstream>

namespace
{
class FirstOpenReportTest : public TelemetryFixture
{
protected:
    // The server must already be running, as its address carries the port the system gave it.
    void Configure(const LoopbackServer& server, int tracking = 1)
    {
        BuildSettings& settings = BuildSettings::Instance();
        settings.app_id = "appid12345";
        settings.event_server_url = server.Base();
        settings.tracking = tracking;
    }
    std::string KeptId() const
    {
        std::ifstream in(dataDir / FileAdvertisingId::kFileName);
        std::string id;
        // If the file is not there the read fails and the id stays empty.
        std::getline(in, id);
        return id;
    }
};
} // namespace

TEST_F(FirstOpenReportTest, SignedRequestReachesTheServerAndIsRememberedOnce)
{
    LoopbackServer server;
    Configure(server);
    StatisticsController::Instance()->logFirstOpen();
    Settle();

    auto hits = server.Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].path, "/tracker/firstopen/appid12345");
    // A map in place of the multimap gives lookup by name and holds one value for each, so the
    // size counts distinct names.
    NetworkUtils::ParamMap received(hits[0].params.begin(), hits[0].params.end());
    EXPECT_EQ(received.size(), 8u);
    EXPECT_EQ(received["platform"], "ANDROID");
    EXPECT_EQ(received["version"], Application::version());
    EXPECT_EQ(received["device_id"], KeptId());
    EXPECT_TRUE(FileAdvertisingId::IsWellFormed(received["device_id"]));
    EXPECT_EQ(received["country"].size(), 2u);
    EXPECT_EQ(received.count("track_type"), 0u);
    int64_t rd = std::stoll(received["rd"]);
    EXPECT_GE(rd, 0);
    EXPECT_LT(rd, 2147483647);

    // The server recomputes the signature over the decoded texts with the key's first five
    // characters carrying "rd".
    NetworkUtils::ParamMap unsigned_ = received;
    unsigned_.erase("sign");
    // The key is appid12345, so its first five characters give the name "appid". The signature
    // cannot cover itself, so "sign" had to be taken out before the text is built and hashed.
    unsigned_["appid"] = received["rd"];
    EXPECT_EQ(received["sign"], NetworkUtils::Md5Sum(NetworkUtils::buildParamStr(unsigned_)));

    EXPECT_EQ(store.GetInt("first_open_logged"), 1);
    EXPECT_TRUE(Logged("firstopen log result is:True"));

    StatisticsController::Instance()->logFirstOpen();
    Settle();
    // Still one hit: the mark stored after the first success stops the second call.
    EXPECT_EQ(server.Hits().size(), 1u);
}

TEST_F(FirstOpenReportTest, ARefusedReportStoresNothingAndIsTriedAgain)
{
    // The request itself succeeds here; it is the status of 1 in the answer that makes it a
    // refusal.
    LoopbackServer server(R"({"status":1,"msg":"bad sign"})");
    Configure(server);
    StatisticsController::Instance()->logFirstOpen();
    Settle();
    ASSERT_EQ(server.Hits().size(), 1u);
    // Not even a zero is stored, and the next call sends the report again.
    EXPECT_FALSE(store.HasKey("first_open_logged"));
    EXPECT_TRUE(Logged("responeStr is :{\"status\":1,\"msg\":\"bad sign\"}"));
    EXPECT_TRUE(Logged("firstopen log result is:False"));

    StatisticsController::Instance()->logFirstOpen();
    Settle();
    EXPECT_EQ(server.Hits().size(), 2u);
    // The same install keeps its id between reports.
    auto hits = server.Hits();
    EXPECT_EQ(hits[0].params.find("device_id")->second, hits[1].params.find("device_id")->second);
}

TEST_F(FirstOpenReportTest, NothingIsSentWithoutTrackingOrAnAppId)
{
    LoopbackServer server;
    Configure(server, 0);
    StatisticsController::Instance()->logFirstOpen();
    Settle();
    EXPECT_TRUE(Logged("tracking is not enabled "));
    // The missing id file shows that tracking is checked before an id is made for the install.
    EXPECT_FALSE(std::filesystem::exists(dataDir / FileAdvertisingId::kFileName));

    // Tracking is now on and the app id empty, so the second guard is tested by itself.
    BuildSettings::Instance().tracking = 1;
    BuildSettings::Instance().app_id.clear();
    StatisticsController::Instance()->logFirstOpen();
    Settle();
    EXPECT_TRUE(Logged("appid not configured!"));
    EXPECT_TRUE(server.Hits().empty());
    EXPECT_FALSE(store.HasKey("first_open_logged"));
}

TEST_F(FirstOpenReportTest, ConsentVariantSendsTheGivenIdMarkedATT)
{
    LoopbackServer server;
    Configure(server, 0);
    // Tracking is 0 here too, yet this variant sends, with the id it was given in place of the one
    // kept in the file.
    StatisticsController::Instance()->logFirstOpenATT("consent-id");
    Settle();
    auto hits = server.Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].params.find("track_type")->second, "ATT");
    EXPECT_EQ(hits[0].params.find("device_id")->second, "consent-id");
    EXPECT_EQ(store.GetInt("first_open_logged"), 1);
}

TEST_F(FirstOpenReportTest, TheClientReportsOnceTheAnalyticsServiceIsReady)
{
    LoopbackServer server;
    Configure(server);
    JsonLinesAnalyticsService service((dataDir / "events.jsonl").string(), [] { return 0.0; });
    // Nothing here calls logFirstOpen(); the report follows from the service becoming ready.
    StatisticsController::Instance()->StartClient(&service);
    Settle();
    EXPECT_EQ(server.Hits().size(), 1u);
    EXPECT_EQ(store.GetInt("first_open_logged"), 1);
}

TEST(FirstOpenUrl, EscapesThePathAndEveryValue)
{
    // The question mark in the app id must become %3F, or it would begin the query early. A base
    // without a final slash gets one, and a base that has one does not get a second.
    EXPECT_EQ(NetworkUtils::FirstOpenUrl("http://127.0.0.1:9", "app/1?", {{"device_model", "My PC&x=1"}}),
              "http://127.0.0.1:9/tracker/firstopen/app%2F1%3F?device_model=My%20PC%26x%3D1");
    EXPECT_EQ(NetworkUtils::FirstOpenUrl("http://127.0.0.1:9/base/", "a", {}),
              "http://127.0.0.1:9/base/tracker/firstopen/a?");
}
