/*
 * Drives the HUD through bucket use, game-state changes and simulated time, then checks which
 * nodes are active, where they are anchored, what they say and what was logged. The panel is
 * opened by the first Hud() call, so where a test places that call decides which earlier changes
 * the panel meets on opening. Both free-bucket offers share one path: a click on the bottom or
 * flying button opens the tip window, and WatchOffer() then finishes the ad there. The countdowns
 * are checked just before and just after their limit, so changing a duration in the panel breaks
 * the matching Run() values.
 */
#include "WindowsFixture.h"
#include "engine/ui/RectTransform.h"
#include "ui/windows/Panel_Pop.h"
#include "ui/windows/Panel_SetPanle.h"

#include <gtest/gtest.h>

namespace
{
class HudTest : public WindowsFixture
{
protected:
    // The screen size is a parameter so that a derived fixture can run the same helpers on another
    // aspect ratio.
    explicit HudTest(int width = 1080, int height = 1920) : WindowsFixture(width, height) {}

    // Opens the panel once and caches it, so later calls in a test return the same instance with
    // its timers and flags intact.
    Panel_Fixed* Hud()
    {
        if (!hud)
            hud = Show<Panel_Fixed>();
        return hud;
    }
    Node* Bottom() { return Find(Hud(), "Bottom/FreeBucketBtn"); }
    Node* Fly() { return Find(Hud(), "Top/FlyBucketBtn"); }
    static Vec2 Anchored(Node* node) { return node->GetComponent<RectTransform>()->AnchoredPosition(); }
    std::string Recover() { return TextOf(Hud(), "Top/PaintBucketBtn/PaintBucketNumRecover"); }
    Node* RecoverNum() { return Find(Hud(), "Top/PaintBucketBtn/PaintBucketNumRecoverNum"); }
    void UseBucket() { EconomyMgr::Instance()->ConsumePaintBucket(); }
    // The offer of the tip window is watched to the end.
    void WatchOffer()
    {
        auto* pop = Manager().GetWindow<Panel_Pop>(false, false);
        // A failed ASSERT returns only from this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(pop && pop->IsShown());
        Frame();
        Click(pop, "FreeBucket/WatchAd");
        ads->Finish(true);
    }

    Panel_Fixed* hud = nullptr;
};

class TallHudTest : public HudTest
{
protected:
    TallHudTest() : HudTest(1080, 2340) {}
};
} // namespace

TEST_F(HudTest, CounterShowsFullThenTheRecoveryAmountAndCountdown)
{
    LocalizationMgr::AddLanguage("c_english", "hud_full", "FULL");
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    EXPECT_EQ(TextOf(Hud(), "Top/PaintBucketBtn/PaintBucketNum"), "50/50");
    EXPECT_EQ(Recover(), "FULL");
    EXPECT_FALSE(RecoverNum()->ActiveSelf());
    // The label stands at x 10 while it is alone and moves to -12.5 once the recovery amount
    // appears with it.
    EXPECT_FLOAT_EQ(Anchored(Find(Hud(), "Top/PaintBucketBtn/PaintBucketNumRecover")).x, 10);

    UseBucket();
    EXPECT_EQ(TextOf(Hud(), "Top/PaintBucketBtn/PaintBucketNum"), "49/50");
    EXPECT_TRUE(RecoverNum()->ActiveSelf());
    EXPECT_EQ(TextOf(Hud(), "Top/PaintBucketBtn/PaintBucketNumRecoverNum"), "+5");
    EXPECT_EQ(Recover(), "05:00");
    EXPECT_FLOAT_EQ(Anchored(Find(Hud(), "Top/PaintBucketBtn/PaintBucketNumRecover")).x, -12.5f);
    Run(61.5);
    // 300 s minus 61.5 s leaves 238.5 s, shown as 03:58.
    EXPECT_EQ(Recover(), "03:58"); // the countdown ticks, seconds cut off
}

TEST_F(HudTest, BottomOfferOnlyInGameOrMapAtItsHeights)
{
    UseBucket();
    Hud();
    // Read before any state change, because the Game state puts the button at a different height.
    const float designed = Hud()->FreeBucketBtnY;
    struct Case
    {
        GState state;
        bool shown;
        float y;
    };
    for (const Case& c :
         {Case{GState::Map, true, designed}, Case{GState::MapUI, false, 0},
          Case{GState::Game, true, Panel_Fixed::kBottomGameY}, Case{GState::Loading, false, 0}})
    {
        OpenLevel();
        GameState::SetState(c.state);
        // Gives the slide time to end before x is compared with its resting values. The y of a
        // hidden case is not checked, so its 0 is only a filler.
        Run(1.1);
        EXPECT_EQ(Bottom()->ActiveSelf(), c.shown) << int(c.state);
        const Vec2 at = Anchored(Bottom());
        EXPECT_NEAR(at.x, c.shown ? Panel_Fixed::kBottomShownX : Panel_Fixed::kBottomHiddenX, 0.01);
        if (c.shown)
        {
            EXPECT_FLOAT_EQ(at.y, c.y) << int(c.state);
        }
    }
    // A finished level keeps the button as it was.
    GameState::SetState(GState::MapUI);
    // Set while MapUI has the button hidden, so the switch to Game, which would otherwise show it,
    // must leave it hidden.
    level.isFinish = true;
    GameState::SetState(GState::Game);
    EXPECT_FALSE(Bottom()->ActiveSelf());
}

TEST_F(TallHudTest, BottomOfferSitsLowerInGameOnTallScreens)
{
    EXPECT_TRUE(Hud()->isPhoneXDesign);
    UseBucket();
    OpenLevel();
    GameState::SetState(GState::Game);
    // Read without running any time: the height has to be right as soon as the state changes.
    EXPECT_FLOAT_EQ(Anchored(Bottom()).y, Panel_Fixed::kBottomGameTallY);
}

TEST_F(HudTest, WatchedBottomOfferStaysAwayForThreeMinutesUnlessTheBucketsFill)
{
    Hud();
    OpenLevel();
    GameState::SetState(GState::Game);
    UseBucket();
    ASSERT_TRUE(Bottom()->ActiveSelf());
    Click(Hud(), "Bottom/FreeBucketBtn");
    WatchOffer();
    EXPECT_EQ(Economy().PaintBucket, 69); // 49 + 20, over the limit
    EXPECT_FALSE(Bottom()->ActiveSelf());
    EXPECT_FALSE(Hud()->canTriggerBottomPB);

    // Written directly to get below the limit of 50 without going through AddPaintBucket, since a
    // refill lifts the block, as the last part of this test shows.
    Economy().PaintBucket = 10;
    UseBucket();
    GameState::SetState(GState::Game);
    EXPECT_FALSE(Bottom()->ActiveSelf());
    Run(179);
    GameState::SetState(GState::Game);
    EXPECT_FALSE(Bottom()->ActiveSelf());
    // 179 s plus 1.5 s makes 180.5 s, just past the three minutes. The state is set again before
    // each check so that the panel decides anew.
    Run(1.5);
    GameState::SetState(GState::Game);
    EXPECT_TRUE(Bottom()->ActiveSelf());

    // Once more blocked, then the buckets fill: eligible at once.
    Click(Hud(), "Bottom/FreeBucketBtn");
    WatchOffer();
    Economy().PaintBucket = 0;
    // 0 + 50 reaches the limit, which clears the block without any waiting.
    EconomyMgr::Instance()->AddPaintBucket(50, EconomyPath::Ad);
    EXPECT_TRUE(Hud()->canTriggerBottomPB);
    UseBucket();
    GameState::SetState(GState::Game);
    EXPECT_TRUE(Bottom()->ActiveSelf());
}

TEST_F(HudTest, TutorialLevelOffersNothing)
{
    // The hook is static and not tied to this panel, so it is cleared further down. Only EXPECT
    // checks come before that, so a failing one still reaches the reset.
    Panel_Fixed::IsRunnigTutorialLevel = [] { return true; };
    Hud();
    OpenLevel();
    UseBucket();
    GameState::SetState(GState::Game);
    Hud()->CheckFlyFreeBucket();
    GameResponse::OnPaintBucketPoor.Invoke();
    EXPECT_FALSE(Bottom()->ActiveSelf());
    EXPECT_FALSE(Logged("出发飞行"));
    // A null result shows that the tip window was never opened, not merely that it is hidden.
    EXPECT_EQ(Manager().GetWindow<Panel_Pop>(false, false), nullptr);

    Panel_Fixed::IsRunnigTutorialLevel = nullptr;
    GameResponse::OnPaintBucketPoor.Invoke();
    auto* pop = Manager().GetWindow<Panel_Pop>(false, false);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->IsShown());
    EXPECT_EQ(TextOf(pop, "FreeBucket/Offer/Amount"), "x20");
}

TEST_F(HudTest, FlyingOfferCrossesAndReturnsEveryFortySecondsUntilTheLevelEnds)
{
    Hud();
    OpenLevel();
    UseBucket();
    GameState::SetState(GState::Game);
    Hud()->CheckFlyFreeBucket();
    EXPECT_TRUE(Logged("出发飞行"));
    // Each crossing takes about 5 s: far left at 5.1 s, back and hidden at 10.1 s. A further 30.1
    // s gives 40.2 s, just past the forty-second cycle.
    Run(5.1);
    EXPECT_TRUE(Logged("fly颜料桶在左边"));
    EXPECT_LT(Anchored(Fly()).x, -1200);
    Run(5);
    EXPECT_TRUE(Logged("fly颜料桶在右边"));
    EXPECT_FALSE(Fly()->ActiveSelf());
    EXPECT_FLOAT_EQ(Anchored(Fly()).x, Panel_Fixed::kFlyHiddenX);

    Run(30.1);
    EXPECT_TRUE(Fly()->ActiveSelf());
    Run(2);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene2);
    EXPECT_FALSE(Fly()->ActiveSelf());
    EXPECT_FLOAT_EQ(Anchored(Fly()).x, Panel_Fixed::kFlyHiddenX);
    // Longer than a whole cycle, so a flight still scheduled would show up here.
    Run(60);
    EXPECT_FALSE(Fly()->ActiveSelf());
}

TEST_F(HudTest, FlyingOfferTakesOffThirtySecondsIntoALevelBelowTheLimitOncePerCycle)
{
    Hud();
    OpenLevel();
    GameState::SetState(GState::Game);
    Run(31);
    EXPECT_FALSE(Fly()->ActiveSelf()); // full buckets: nothing to offer
    UseBucket();                       // the first bucket used starts the cycle
    Run(29.9);
    EXPECT_FALSE(Fly()->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(Fly()->ActiveSelf());
    Run(2);

    // Leaving the level ends the flight and its cycle rests; coming straight back joins it.
    GameState::SetState(GState::Map);
    EXPECT_FALSE(Fly()->ActiveSelf());
    GameState::SetState(GState::Game);
    // The thirty seconds count afresh from the return to the level, not from the flight that was
    // cut short.
    Run(29.9);
    EXPECT_FALSE(Fly()->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(Fly()->ActiveSelf());

    // On the map the cycle ends; the next level starts its own.
    GameState::SetState(GState::Map);
    Run(31);
    EXPECT_FALSE(Fly()->ActiveSelf());
    GameState::SetState(GState::Game);
    // No new bucket is spent: about 123 s have passed since the first one, well under the
    // five-minute recovery, so the count is still below the limit.
    Run(30.1);
    EXPECT_TRUE(Fly()->ActiveSelf());
}

TEST_F(HudTest, WatchedFlyingOfferEndsTheFlightsUntilTheNextLevel)
{
    Hud();
    OpenLevel();
    UseBucket();
    GameState::SetState(GState::Game);
    Hud()->CheckFlyFreeBucket();
    Frame();
    Click(Hud(), "Top/FlyBucketBtn");
    EXPECT_FALSE(Fly()->ActiveSelf());
    WatchOffer();
    EXPECT_EQ(Economy().PaintBucket, 69);
    EXPECT_FALSE(Hud()->canTriggerFlyPB);
    // Outlasts the forty-second cycle, so a repeat flight would have started by now.
    Run(45);
    EXPECT_FALSE(Fly()->ActiveSelf());
    // Entering the Game state again re-arms the flying offer.
    GameState::SetState(GState::Game);
    EXPECT_TRUE(Hud()->canTriggerFlyPB);
}

TEST_F(HudTest, StarTotalFollowsAfterTheFlyingStarLands)
{
    Hud();
    Economy().CurrentStarPoint(7);
    // The argument is the delay in seconds before the total is refreshed: still "0" at 1.9 s, "7"
    // at 2.1 s. With 0 the text changes within the call.
    GameResponse::UpdateStarTatl.Invoke(2);
    Run(1.9);
    EXPECT_EQ(TextOf(Hud(), "Top/StarTotal/Text"), "0");
    Run(0.2);
    EXPECT_EQ(TextOf(Hud(), "Top/StarTotal/Text"), "7");
    Economy().CurrentStarPoint(8);
    GameResponse::UpdateStarTatl.Invoke(0);
    EXPECT_EQ(TextOf(Hud(), "Top/StarTotal/Text"), "8");
}

TEST_F(HudTest, MenuButtonIsHiddenUntilAPackIsOnTheMapAndLeadsBackToThePackList)
{
    EXPECT_FALSE(Find(Hud(), "Bottom/MenuBtn")->ActiveSelf());
    Hud()->ShowBottom(true);
    EXPECT_TRUE(Find(Hud(), "Bottom/MenuBtn")->ActiveSelf());
    // Starting from Map means that the MapUI state checked below can only come from the click.
    GameState::SetState(GState::Map);
    Frame();
    Click(Hud(), "Bottom/MenuBtn");
    EXPECT_EQ(GameState::gstate, GState::MapUI);
    EXPECT_TRUE(SoundPlayed("sound button"));
}

TEST_F(TallHudTest, TheSettingsButtonKeepsItsPlaceInTheHudRow)
{
    auto* strip = Show<Panel_SetPanle>();
    EXPECT_TRUE(strip->isPhoneXDesign);
    const auto centreY = [](Node* node)
    {
        // Corners 0 and 2 lie diagonally opposite, so the mean of their y values is the centre
        // whatever the pivot. World space is needed because the two buttons belong to different
        // windows.
        const auto corners = node->GetComponent<RectTransform>()->WorldCorners();
        return (corners[0].y + corners[2].y) * 0.5f;
    };
    // The settings button sits level with the counter beside it, as on a 1080 x 1920 screen.
    EXPECT_NEAR(centreY(Find(strip, "SetBtn")), centreY(Find(Hud(), "Top/PaintBucketBtn")), 10);
}
