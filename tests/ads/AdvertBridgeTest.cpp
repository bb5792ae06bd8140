/*
 * Follows a rewarded advert from the game's request through AdMgr and ZOLTADManager to the advert
 * service, and the answer back through QAdBridge to the caller. The early tests use a scripted
 * service whose complete, close and click events are raised by hand; the later ones use the local
 * mediation and the showcase overlay, driven by frames and taps. The completion flag and the
 * callback in QAdBridge are static and shared by every request, so the fixture resets them around
 * each test. The answer is given on close, and it is true only if completion came first.
 */
#include "ads/AdMgr.h"
#include "ads/QAdBridge.h"
#include "ads/ZOLTADManager.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ShowcaseAdvertService.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"
#include "telemetry/AnalyticsGateway.h"
#include "telemetry/NetworkUtils.h"
#include "telemetry/StatisticsController.h"

#include <cmath>
#include <optional>

namespace
{
// An advert service the test drives by hand.
struct ScriptedAdverts : AdvertService
{
    // Tests switch this off to play an advert network that has nothing to offer.
    bool loaded = true;
    int shows = 0;
    bool banner = false;
    std::string Version() const override { return "scripted-1"; }
    bool IsRewardedLoaded(const std::string& unit) const override { return loaded && unit == "main_reward"; }
    void ShowRewarded(const std::string&) override { ++shows; }
    void SetBannerVisible(bool visible) override { banner = visible; }
    bool BannerVisible() const override { return banner; }
    std::string StateText(const std::string&) const override { return loaded ? "loaded" : "no_fill"; }
};

struct RecordingAnalytics : AnalyticsService
{
    std::vector<std::pair<std::string, AnalyticsParams>> events;
    void CheckDependencies(std::function<void(bool)> onDone) override { onDone(true); }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override
    {
        events.emplace_back(name, params);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
};

class AdvertBridgeTest : public EngineFixture
{
protected:
    AdvertBridgeTest()
    {
        // The shared store and the analytics client have to be in place before RegisterEvent, so
        // that whatever the advert code stores or reports lands in this fixture's own members.
        KeyValueStore::SetShared(&store);
        AnalyticsGateway::Instance().Reset();
        StatisticsController::Instance()->StartClient(&analytics);
        QAdBridge::onVideoFinish = nullptr;
        QAdBridge::isVideoComplete = false;
        AdMgr::RegisterEvent();
    }
    ~AdvertBridgeTest() override
    {
        // The static hooks are undone here, while the store and the analytics recorder still
        // exist; members are destroyed only after this body has run.
        QAdBridge::ReleaseEvent();
        QAdBridge::onVideoFinish = nullptr;
        AnalyticsGateway::Instance().Reset();
        KeyValueStore::SetShared(nullptr);
    }
    ScriptedAdverts& UseScripted()
    {
        auto owned = std::make_unique<ScriptedAdverts>();
        // The reference is taken before ownership moves to the manager. It stays good only while
        // this service remains the manager's mediation.
        ScriptedAdverts& ref = *owned;
        ZOLTADManager::Instance()->SetMediation(std::move(owned));
        // Drops events recorded while the service was being set, so that tests count only their
        // own.
        analytics.events.clear();
        return ref;
    }
    // Starts a rewarded request the way the windows do; the result lands in `result`.
    bool Watch(const std::string& placement, std::optional<bool>& result)
    {
        // Asking first matters to the event counts, because the readiness question can itself send
        // an analytics event.
        if (!AdMgr::CanWatchVideoAD(placement))
            return false;
        // The callback writes through a reference, so the caller's optional must outlive the
        // request. Empty means no answer yet, which differs from an answer of false.
        AdMgr::WatchVideoAD(placement, [&result](bool earned) { result = earned; });
        return true;
    }
    std::vector<AnalyticsParams> AdEvents() const
    {
        std::vector<AnalyticsParams> out;
        for (const auto& [name, params] : analytics.events)
            if (name == "zolt_ad_event")
                out.push_back(params);
        return out;
    }

    KeyValueStore store;
    RecordingAnalytics analytics;
};

// A missing key gives a text that matches no expected value, so the comparison fails with a
// readable message. The value must hold a string, because std::get throws for another type.
std::string ParamText(const AnalyticsParams& params, const std::string& key)
{
    for (const auto& [k, v] : params)
        if (k == key)
            return std::get<std::string>(v);
    return "<missing>";
}
} // namespace

TEST_F(AdvertBridgeTest, ACloseWithoutCompletionGivesFalseAndTheNextRequestReplacesTheCallback)
{
    ScriptedAdverts& ads = UseScripted();
    std::optional<bool> first, second;
    ASSERT_TRUE(Watch("free_bucket", first));
    ads.OnRewardClose.Invoke();
    EXPECT_EQ(first, false);

    ASSERT_TRUE(Watch("limit2", second));
    ads.OnRewardComplete.Invoke();
    // Completion alone is not the answer; the close that follows delivers it.
    ads.OnRewardClose.Invoke();
    EXPECT_EQ(second, true);
    EXPECT_EQ(first, false); // the first caller is not asked again
    EXPECT_EQ(ads.shows, 2);
    EXPECT_TRUE(Logged("HandleRewardClose-- > True"));
}

TEST_F(AdvertBridgeTest, RegisteringTwiceStillAnswersOnce)
{
    // The fixture has already registered once, so a second registration that added handlers
    // instead of replacing them would make the count below 2.
    AdMgr::RegisterEvent();
    ScriptedAdverts& ads = UseScripted();
    int answers = 0;
    AdMgr::WatchVideoAD("star_gain", [&](bool) { ++answers; });
    ads.OnRewardClose.Invoke();
    EXPECT_EQ(answers, 1);
}

TEST_F(AdvertBridgeTest, ReadinessEventsCarryTheStateAndMuteSendsNone)
{
    ScriptedAdverts& ads = UseScripted();
    EXPECT_TRUE(ZOLTADManager::Instance()->IsRewardReady("mute", "default"));
    EXPECT_TRUE(AdEvents().empty());

    ads.loaded = false;
    EXPECT_FALSE(AdMgr::CanWatchVideoAD("free_bucket"));
    std::optional<bool> result;
    AdMgr::WatchVideoAD("free_bucket", [&](bool earned) { result = earned; });
    // Since nothing was shown, no show event is sent either. The two events expected below are the
    // readiness answer for free_bucket and the show for limit2.
    EXPECT_EQ(ads.shows, 0); // nothing loaded: the show does nothing
    ads.loaded = true;
    AdMgr::WatchVideoAD("limit2", [&](bool earned) { result = earned; });

    auto events = AdEvents();
    ASSERT_EQ(events.size(), 2u);
    // The reason is the service's own StateText, which reads no_fill while nothing is loaded.
    EXPECT_EQ(events[0], (AnalyticsParams{{"netstate", NetworkUtils::GetNetstate()},
                                          {"position", std::string("free_bucket")},
                                          {"reason", std::string("no_fill")},
                                          {"game_type", std::string("default")},
                                          {"event_type", std::string("is_ready")},
                                          {"ad_type", std::string("reward")},
                                          {"ready", std::string("False")}}));
    EXPECT_EQ(ParamText(events[1], "event_type"), "show");
    EXPECT_EQ(ParamText(events[1], "position"), "limit2");
    EXPECT_EQ(ZOLTADManager::Instance()->currentPosition, "limit2");

    ads.OnRewardClick.Invoke();
    events = AdEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(ParamText(events[2], "event_type"), "click");
    // The click event itself names no placement, so its position comes from the last advert shown.
    EXPECT_EQ(ParamText(events[2], "position"), "limit2");
}

TEST_F(AdvertBridgeTest, WithoutAMediationInstanceNothingIsReadyAndBannersDoNothing)
{
    EXPECT_FALSE(AdMgr::CanWatchVideoAD("free_bucket"));
    EXPECT_TRUE(AdMgr::CanShowBannerAD("banner"));
    // Must be harmless while there is no mediation instance to pass the request on to.
    AdMgr::ShowOrHideBannerAD("banner", true);
    ZOLTADManager::Instance()->StartLocalMediation("none", false);
    AdMgr::ShowOrHideBannerAD("banner", true);
    EXPECT_TRUE(ZOLTADManager::Instance()->Mediation()->BannerVisible());
    // This local mediation runs banners but has no rewarded advert, so readiness stays false for
    // both placements.
    EXPECT_FALSE(AdMgr::CanWatchVideoAD("free_bucket"));
    EXPECT_FALSE(AdMgr::CanWatchVideoAD("star_gain"));
}

TEST_F(AdvertBridgeTest, AnInstantAdvertIsEarnedOnTheNextFrame)
{
    ZOLTADManager::Instance()->StartLocalMediation("", true);
    std::optional<bool> result;
    ASSERT_TRUE(Watch("star_gain", result));
    EXPECT_FALSE(result); // never inside the caller's own call
    Frame();
    EXPECT_EQ(result, true);
    // The flag is cleared once the answer is given; left set, it would turn the next early close
    // into a reward.
    EXPECT_FALSE(QAdBridge::isVideoComplete);
}

namespace
{
class ShowcaseTest : public AdvertBridgeTest
{
protected:
    ShowcaseTest()
        : render(engine.AddSystem<RenderSystem>(FramePhase::Render)), ui(UISystem::Install(engine, render))
    {
        Input::State().Reset();
        auto texture = std::make_shared<Texture>(Image(8, 8), "picture");
        picture = std::make_shared<Sprite>(texture, PixelRect{0, 0, 8, 8}, Vec2{0.5f, 0.5f}, 8.0f, "1-1");
        // The service asks for the pictures through a callable that reads the member each time, so
        // a test can fill or clear the list after the service has been installed.
        auto owned = std::make_unique<ShowcaseAdvertService>([this] { return pictures; });
        // Only a view: the manager owns the service after the next line.
        showcase = owned.get();
        ZOLTADManager::Instance()->SetMediation(std::move(owned));
    }
    ~ShowcaseTest() override { Input::State().Reset(); }

    // BeginFrame takes in the queued event before the frame runs, so the interface sees it in that
    // frame. Each call therefore costs one frame, and a tap costs two.
    void Pointer(PointerEvent::Kind kind, Vec2 at)
    {
        Input::State().Queue({kind, PointerEvent::kMouse, at});
        Input::State().BeginFrame();
        Frame();
    }
    void Tap(Vec2 at)
    {
        Pointer(PointerEvent::Kind::Down, at);
        Pointer(PointerEvent::Kind::Up, at);
    }
    size_t PictureQuads() const
    {
        const DrawList& list = render.GetDrawList();
        size_t n = 0;
        // The comparison adds 1 for each draw entry that uses the test picture's texture and 0 for
        // the rest.
        for (size_t i = 0; i < list.Count(); ++i)
            n += list.At(i).texture == picture->GetTexture();
        return n;
    }

    // The corner button's centre on the default 1080 x 1920 screen.
    static constexpr Vec2 kCorner{1080 - 50 - 75, 1920 - 50 - 75};
    RenderSystem& render;
    UISystem& ui;
    std::shared_ptr<const Sprite> picture;
    ShowcaseAdvertService::Pictures pictures;
    ShowcaseAdvertService* showcase = nullptr;
};
} // namespace

TEST_F(ShowcaseTest, SkipThenCloseGivesFalseAndWaitingItOutGivesTrue)
{
    EXPECT_FALSE(AdMgr::CanWatchVideoAD("free_bucket")); // no pictures to show
    pictures = {picture};

    std::optional<bool> skipped;
    ASSERT_TRUE(Watch("free_bucket", skipped));
    // Two seconds in, the show is still too short to have earned the reward, so the tap below
    // closes it with false.
    Frames(60, 2.0 / 60);
    EXPECT_FALSE(AdMgr::CanWatchVideoAD("mute")); // one show at a time
    Tap(kCorner);
    EXPECT_EQ(skipped, false);
    EXPECT_FALSE(showcase->Showing());

    std::optional<bool> watched;
    ASSERT_TRUE(Watch("limit2", watched));
    // 49 steps of 0.1 make 4.9 seconds and two more make 5.1. Stopping on both sides of five
    // seconds keeps rounding in the summed steps from deciding the result.
    Frames(49, 0.1);
    EXPECT_FALSE(showcase->Earned());
    Frames(2, 0.1);
    EXPECT_TRUE(showcase->Earned());
    EXPECT_FALSE(watched); // earned, but the reward waits for the close
    Tap(kCorner);
    EXPECT_EQ(watched, true);
    EXPECT_FALSE(QAdBridge::isVideoComplete);
}

TEST_F(ShowcaseTest, TheOverlayTakesEveryTapAndTheBannerRunsAlongTheBottomBelowThePopups)
{
    pictures = {picture};
    // A button of the game in the middle of the screen, below the overlay.
    Node* root = engine.GetScene().CreateNode("UI Root");
    root->AddComponent<RectTransform>();
    root->AddComponent<UILayer>();
    root->AddComponent<CanvasScaler>();
    auto* rt = root->CreateChild("Under")->AddComponent<RectTransform>();
    // A 400 by 400 button in the middle of a 1080 by 1920 screen spans 340 to 740 across and 760
    // to 1160 in height, so the tap at 540, 1000 hits it whenever the overlay is gone.
    rt->SetSizeDelta({400, 400});
    rt->GetNode()->AddComponent<UIImage>();
    int clicks = 0;
    rt->GetNode()->AddComponent<Button>()->onClick.Add(Delegate<>::Keyed(this, 0, [&] { ++clicks; }));

    Frame();
    EXPECT_EQ(PictureQuads(), 0u);
    std::optional<bool> result;
    ASSERT_TRUE(Watch("star_gain", result));
    Tap({540, 1000});
    EXPECT_EQ(clicks, 0);
    // This point is far from the button, so only the overlay can be what covers it.
    EXPECT_TRUE(Input::IsPointerOverUI({10, 10}));
    EXPECT_EQ(PictureQuads(), 1u);

    Tap(kCorner);
    EXPECT_EQ(result, false);
    Tap({540, 1000});
    // The same tap now reaches the button, which shows that the overlay, not a missed position,
    // stopped the first one.
    EXPECT_EQ(clicks, 1);

    AdMgr::ShowOrHideBannerAD("banner", true);
    Frame();
    EXPECT_GT(PictureQuads(), 2u); // one per slot across the strip
    AdMgr::ShowOrHideBannerAD("banner", false);
    Frame();
    EXPECT_EQ(PictureQuads(), 0u);

    // The strip keeps its band while asked for, pictures or not, drawn below the pop-ups' layers.
    pictures.clear();
    AdMgr::ShowOrHideBannerAD("banner", true);
    Frame();
    const ShowcaseOverlay& views = *showcase->Views();
    EXPECT_TRUE(views.BannerRoot()->ActiveSelf());
    EXPECT_EQ(views.BannerRoot()->GetComponent<UILayer>()->sortingOrder, ZOLTADManager::kBannerOrder);
    EXPECT_LT(ZOLTADManager::kBannerOrder, static_cast<int>(UIWindowType::Popup));
    EXPECT_FLOAT_EQ(views.BannerPixels(1080, 1920), 160.0f);
    // The strip grows with the square root of the height ratio when the width stays the same: 2340
    // / 1920 is about 1.219, its root about 1.104, and 160 becomes about 176.6 pixels.
    EXPECT_NEAR(views.BannerPixels(1080, 2340), 160.0f * std::sqrt(2340.0f / 1920), 0.01f);
}
