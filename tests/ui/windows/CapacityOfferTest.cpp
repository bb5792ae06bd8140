/*
 * Plays the capacity offer through its two stages against a scripted advert. The "limit" setting
 * supplies three numbers: the free claim's capacity step, the advert's capacity step and the
 * advert's paint gift. A claim raises the limit at once, then an effect runs before the advert
 * stage replaces the first one or the window closes. Settings and advert availability are put in
 * place before the window opens, except where a test changes them midway.
 */
#include "WindowsFixture.h"
#include "player/EconomyMgr.h"
#include "ui/windows/Panel_Pop.h"

#include <gtest/gtest.h>

namespace
{
class CapacityOfferTest : public WindowsFixture
{
protected:
    // The offer as the end of a level shows it, in the level.
    Panel_Limit* Open()
    {
        OpenLevel();
        GameState::SetState(GState::Game);
        auto* limit = Show<Panel_Limit>();
        Run(0.4);
        return limit;
    }
    int Limit() { return EconomyMgr::Instance()->GetUperBucketLimit(); }
};
} // namespace

TEST(LimitSetting, ParsesThreeIntegersOrGivesNone)
{
    struct Case
    {
        const char* text;
        bool ok;
        int complet, completad, buckt;
    };
    // Empty text counts as valid and yields the defaults 5, 15 and 250, while a wrong count, a
    // non-number or an out-of-range value yields nothing. A space before a number is accepted.
    for (const Case& c :
         {Case{"10|20|300", true, 10, 20, 300}, Case{"", true, 5, 15, 250}, Case{"1|2", false, 0, 0, 0},
          Case{"1|2|3|4", false, 0, 0, 0}, Case{"a|2|3", false, 0, 0, 0}, Case{"1| 2|3", true, 1, 2, 3},
          Case{"1|2|", false, 0, 0, 0}, Case{"-100|0|0", false, 0, 0, 0},
          Case{"5|15|2147483647", false, 0, 0, 0}})
    {
        std::string why;
        auto s = Panel_Limit::ParseLimit(c.text, why);
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        if (s)
        {
            EXPECT_EQ((std::array{s->complet, s->completad, s->buckt}),
                      (std::array{c.complet, c.completad, c.buckt}))
                << c.text;
        }
    }
}

TEST_F(CapacityOfferTest, StoredSettingDrivesTheClaimAndTheAdvertStage)
{
    store.SetText("limit", "10|20|300");
    int effects = 0;
    GameResponse::OnPlayBuckEffect.Add(Delegate<>::Keyed(this, 0, [&] { ++effects; }));
    auto* limit = Open();
    EXPECT_EQ(TextOf(limit, "limit1/bg/buckt/Text"), "50+10");
    EXPECT_EQ(TextOf(limit, "limit1/bg/Image/Text"), "x 10");
    EXPECT_EQ(TextOf(limit, "limit2/bg/Image/Text (1)"), "x 20");
    EXPECT_EQ(TextOf(limit, "limit2/bg/Image (1)/Text"), "x 300");
    EXPECT_FLOAT_EQ(Find(limit, "limit1/bg")->LocalScale().x, 1);

    Click(limit, "limit1/bg/Claim");
    EXPECT_EQ(Limit(), 60);
    EXPECT_FALSE(Find(limit, "limit1")->ActiveSelf());
    EXPECT_TRUE(Find(limit, "limit1_amin")->ActiveSelf());
    // The wait is split in two: the effect has fired by 0.7 seconds, and the stages have swapped
    // by 1.3.
    Run(0.7);
    EXPECT_EQ(effects, 1);
    Run(0.6);
    EXPECT_FALSE(Find(limit, "limit1_amin")->ActiveSelf());
    ASSERT_TRUE(Find(limit, "limit2")->ActiveSelf());

    Run(0.4);
    Click(limit, "limit2/bg/watchad");
    ads->Finish(true);
    EXPECT_EQ(Limit(), 80);
    // The paint gift is not capped by the new limit of 80.
    EXPECT_EQ(Economy().PaintBucket, 350);
    EXPECT_TRUE(Find(limit, "limit2_amin")->ActiveSelf());
    Run(1.3);
    EXPECT_EQ(effects, 2);
    EXPECT_FALSE(limit->IsShown());
}

TEST_F(CapacityOfferTest, DefaultsWithoutTheSettingAndNoSecondStageWithoutAnAdvert)
{
    ads->loaded = false;
    auto* limit = Open();
    // The advert stage's texts are filled in even though it will not be shown.
    EXPECT_EQ(TextOf(limit, "limit2/bg/Image (1)/Text"), "x 250");
    Click(limit, "limit1/bg/Claim");
    EXPECT_EQ(Limit(), 55);
    Run(1.3);
    EXPECT_FALSE(limit->IsShown());
    EXPECT_FALSE(Find(limit, "limit2")->ActiveSelf());
}

TEST_F(CapacityOfferTest, MalformedSettingIsReportedAndTheDefaultsApply)
{
    store.SetText("limit", "10|x|300");
    auto* limit = Open();
    EXPECT_TRUE(Logged("\"limit\" is \"10|x|300\""));
    // One bad field discards the whole setting: the valid 10 is not kept, so the claim shows 5.
    EXPECT_EQ(TextOf(limit, "limit1/bg/Image/Text"), "x 5");
}

TEST_F(CapacityOfferTest, DecliningTheAdvertStageClosesTheOffer)
{
    auto* limit = Open();
    Click(limit, "limit1/bg/Claim");
    Run(1.3);
    // The advert went away after the stage was offered: the button says so.
    ads->loaded = false;
    Click(limit, "limit2/bg/watchad");
    auto* pop = Manager().GetWindow<Panel_Pop>(false, false);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->IsShown());
    EXPECT_EQ(pop->currentTipType, CommonTipType::NoVideo);
    // The failed advert leaves the stage open, so the player can still decline.
    EXPECT_TRUE(Find(limit, "limit2")->ActiveSelf());
    Click(limit, "limit2/bg/comfire");
    EXPECT_FALSE(limit->IsShown());
    // Declining keeps the free claim, 50 + 5.
    EXPECT_EQ(Limit(), 55);
    EXPECT_EQ(ads->shows, 0);
}

TEST_F(CapacityOfferTest, LeavingTheLevelEndsTheAdvertStage)
{
    // Left while the claim's effect plays: the advert stage is never offered.
    auto* limit = Open();
    Click(limit, "limit1/bg/Claim");
    GameState::SetState(GState::Map);
    OpenLevel();
    // A different level is current when the effect ends, so being in a level again must not bring
    // the stage back.
    mgr->curLvName = "3-2";
    Run(1.3);
    EXPECT_FALSE(Find(limit, "limit2")->ActiveSelf());
    EXPECT_FALSE(limit->IsShown());
    EXPECT_EQ(Limit(), 55);

    // Left with the advert stage on screen: it goes with the level.
    limit = Open();
    Click(limit, "limit1/bg/Claim");
    Run(1.3);
    ASSERT_TRUE(Find(limit, "limit2")->ActiveSelf());
    GameState::SetState(GState::Map);
    // No time runs after the state change, so the stage must close within it.
    EXPECT_FALSE(Find(limit, "limit2")->ActiveSelf());
    EXPECT_FALSE(limit->IsShown());
    EXPECT_EQ(ads->shows, 0);
}
