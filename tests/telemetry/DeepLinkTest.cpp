/*
 * Tests what becomes of an opened link: its campaign parameters reach the analytics service as
 * user properties, and its level name is kept for later reading. A malformed link must change
 * neither. The last test follows mail and store addresses out through the platform services, which
 * a recorder replaces.
 */
#include "telemetry/DeepLink.h"
#include "TelemetryFixture.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "telemetry/EmailManager.h"

namespace
{
struct PropertyService : AnalyticsService
{
    std::map<std::string, std::string> properties;
    // Answers inside the call, so properties cached earlier have been delivered by the time
    // Start() returns.
    void CheckDependencies(std::function<void(bool)> onDone) override { onDone(true); }
    void LogEvent(const std::string&, const AnalyticsParams&) override {}
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        properties[name] = value;
    }
};

struct UrlRecorder : PlatformServices
{
    std::vector<std::string> opened;
    std::string PlatformName() const override { return "headless"; }
    std::string SystemLanguage() const override { return "en-US"; }
    bool OpenURL(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    void SetTargetFrameRate(int) override {}
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
};

class DeepLinkTest : public TelemetryFixture
{
protected:
    // The kept level is static and would otherwise carry over from one test to the next.
    DeepLinkTest() { DeepLink::Clear(); }
    ~DeepLinkTest() override { DeepLink::Clear(); }
};
} // namespace

TEST_F(DeepLinkTest, CampaignParametersBecomeUserPropertiesAndTheLevelIsKept)
{
    PropertyService service;
    EXPECT_TRUE(DeepLink::Open("isopaint://open?utm_campaign=spring%20sale&utm_source=mail&utm_medium=cpc&"
                               "level=40-1&other=1"));
    EXPECT_EQ(DeepLink::LevelName(), "40-1");
    AnalyticsGateway::Instance().Start(&service); // properties wait for readiness like events
    EXPECT_EQ(service.properties,
              (std::map<std::string, std::string>{
                  {"utm_campaign", "spring sale"}, {"utm_source", "mail"}, {"utm_medium", "cpc"}}));
}

TEST_F(DeepLinkTest, MalformedAddressesAreReportedAndIgnored)
{
    // A good link goes first, so that each bad one can be seen to leave 2-3 in place.
    DeepLink::Open("isopaint://open?level=2-3");
    // In turn: no scheme at all, an empty scheme, a bare space, an escape that is not hexadecimal,
    // and an escape cut short.
    for (const char* bad : {"level=40-1", "://open?level=40-1", "isopaint://open?level=40 1",
                            "isopaint://open?level=%zz", "isopaint://open?utm_source=%4"})
    {
        SCOPED_TRACE(bad);
        logs.clear();
        EXPECT_FALSE(DeepLink::Open(bad));
        EXPECT_EQ(CountLogged(LogLevel::Error), 1);
        EXPECT_EQ(DeepLink::LevelName(), "2-3");
    }
    // No service is started in this test, so a property taken from a bad link would still be
    // waiting in the cache.
    EXPECT_EQ(AnalyticsGateway::Instance().CachedCount(), 0u);
}

TEST_F(DeepLinkTest, FeedbackMailAndStoreListingOpenThroughThePlatform)
{
    UrlRecorder platform;
    Application::SetServices(&platform);
    BuildSettings::Instance().feedback_mail = "feedback@isopaint.invalid";
    // The settings window carries the manager with its feedback button below it.
    Node* window = engine.GetScene().CreateNode("Panel_Set");
    window->CreateChild("Button")->AddComponent<Button>();
    window->AddComponent<EmailManager>();
    // Nothing in the test connects the button to the manager, so the recorded mail address shows
    // that the component did it.
    window->Find("Button")->GetComponent<Button>()->Click();
    EmailManager* mail = window->GetComponent<EmailManager>();
    mail->openAPPinMarket(); // no listing configured
    EXPECT_TRUE(Logged("store listing not configured"));
    BuildSettings::Instance().store_url = "store:isopaint";
    mail->openAPPinMarket();
    // The recorder is a local, so the shared pointer is cleared before it goes, and ahead of the
    // ASSERT, which may leave the test early.
    Application::SetServices(nullptr);

    // Two and not three: the call made without a listing opened nothing.
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_EQ(
        platform.opened[0],
        "mailto:feedback@isopaint.invalid?subject=%E9%82%AE%E4%BB%B6%E9%A2%84%E8%AE%BE%E4%B8%BB%E9%A2%98"
        "&body=%E9%82%AE%E4%BB%B6%E9%A2%84%E8%AE%BE%E5%86%85%E5%AE%B9");
    // A space becomes %20 and not a plus, so a real plus has to become %2B.
    EXPECT_EQ(EmailManager::MyEscapeURL("a b+c"), "a%20b%2Bc");
}
