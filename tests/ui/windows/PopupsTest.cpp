/*
 * Checks the tip popup and the rating popup by clicking their buttons as a player would. A tip
 * starts at TipMgr::ShowTip, appears in Panel_Pop and ends in the callback with true or false.
 * Between the two, Wire must run so that the panel is ready for clicks. Where an advert is
 * involved, the scripted service waits until the test calls Finish.
 */
#include "WindowsFixture.h"
#include "shell/base/BuildSettings.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/Panel_Pop.h"
#include "ui/windows/Panel_Star.h"
#include "ui/windows/TipMgr.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
class PopupsTest : public WindowsFixture
{
protected:
    // Also returns the panel once it is closed, which is how the tests can read IsShown as false.
    Panel_Pop* Pop() { return Manager().GetWindow<Panel_Pop>(false, false); }
    // One frame comes first, then 0.4 seconds in which the tip grows to full size; the scale check
    // of 1 depends on that time.
    void Wire()
    {
        Frame();
        Run(0.4);
    }
    bool PanelShown(const char* name) { return Find(Pop(), name)->ActiveSelf(); }
};
} // namespace

TEST_F(PopupsTest, FreeBucketTipShowsItsPanelWithTheNumberAndGivesTheAnswer)
{
    // The button picks the tip for the round: Cancel belongs to the free bucket and must answer
    // false, OK belongs to the missing video and must answer true.
    for (const char* button : {"FreeBucket/Cancel", "VideoUnavailable/OK"})
    {
        std::optional<bool> answer;
        const bool free = std::string(button).starts_with("Free");
        TipMgr::ShowTip(free ? CommonTipType::FreeBucket : CommonTipType::NoVideo, PopInfo{5},
                        [&](bool ok) { answer = ok; });
        Wire();
        EXPECT_EQ(PanelShown("FreeBucket"), free);
        EXPECT_EQ(PanelShown("VideoUnavailable"), !free);
        EXPECT_EQ(TextOf(Pop(), "FreeBucket/Offer/Amount"), "x5");
        EXPECT_FLOAT_EQ(Find(Pop(), free ? "FreeBucket" : "VideoUnavailable")->LocalScale().x, 1);
        Click(Pop(), button);
        EXPECT_EQ(answer, !free) << button;
        EXPECT_FALSE(Pop()->IsShown());
        EXPECT_FALSE(PanelShown("FreeBucket"));
        // Closing takes the scale back to 0, so the next opening can grow again.
        EXPECT_FLOAT_EQ(Find(Pop(), "FreeBucket")->LocalScale().x, 0);
    }
    EXPECT_TRUE(SoundPlayed("sound button"));
}

TEST_F(PopupsTest, WatchedAdvertPlaysTheBucketEffectBeforeAnsweringTrue)
{
    std::vector<std::string> order;
    // The effect and the answer go into one list, so their order is checked as well as their
    // number.
    GameResponse::OnPlayBuckEffect.Add(Delegate<>::Keyed(this, 0, [&] { order.push_back("effect"); }));
    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{20},
                    [&](bool ok) { order.push_back(ok ? "true" : "false"); });
    Wire();
    Click(Pop(), "FreeBucket/WatchAd");
    EXPECT_TRUE(Pop()->IsShown()); // waiting for the advert
    // Finish(true) raises the reward event and then the close event, yet the caller must get just
    // one answer.
    ads->Finish(true);
    EXPECT_EQ(order, (std::vector<std::string>{"effect", "true"}));
    EXPECT_FALSE(Pop()->IsShown());

    // Closed early: no effect, the answer is false.
    order.clear();
    TipMgr::ShowTip(CommonTipType::FreeBucket, [&](bool ok) { order.push_back(ok ? "true" : "false"); });
    Wire();
    Click(Pop(), "FreeBucket/WatchAd");
    // Only the close event is raised here, which has to count as a refusal.
    ads->Finish(false);
    EXPECT_EQ(order, (std::vector<std::string>{"false"}));
}

TEST_F(PopupsTest, WithoutAnAdvertTheAnswerIsFalseAndTheNoVideoTipFollows)
{
    // With nothing loaded the panel must not even ask for a show, so the count of shows stays at
    // 0.
    ads->loaded = false;
    std::optional<bool> answer;
    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{20}, [&](bool ok) { answer = ok; });
    Wire();
    Click(Pop(), "FreeBucket/WatchAd");
    EXPECT_EQ(answer, false);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_TRUE(Pop()->IsShown());
    EXPECT_EQ(Pop()->currentTipType, CommonTipType::NoVideo);
    // The panel never closed but changed its tip, so it needs the same time again before its new
    // button is clicked.
    Wire();
    EXPECT_TRUE(PanelShown("VideoUnavailable"));
    EXPECT_FALSE(PanelShown("FreeBucket"));
    Click(Pop(), "VideoUnavailable/OK");
    EXPECT_FALSE(Pop()->IsShown());
    EXPECT_EQ(answer, false); // the first caller is not asked again
}

TEST_F(PopupsTest, RatingTextFollowsTheChosenStar)
{
    auto* star = Show<Panel_Star>();
    auto* text = Find(star, "bg/Text")->GetComponent<LocalizationText>();
    // Slots count from 0, so slot 3 is the fourth star: it picks the four-star text and lights
    // slots 0 to 3.
    Click(star, "bg/startlist/3");
    EXPECT_EQ(star->currentStar, 3);
    EXPECT_EQ(text->keyString(), Panel_Star::fourStar);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Find(star, "bg/startlist/" + std::to_string(i) + "/Lit")->ActiveSelf(), i <= 3) << i;
    Click(star, "bg/startlist/4");
    EXPECT_EQ(text->keyString(), Panel_Star::fiveStar);

    // Every slot lights again when the request comes back, and it grows from nothing.
    Click(star, "bg/startlist/0");
    Click(star, "bg/cancle_btn");
    EXPECT_FALSE(star->IsShown());
    Manager().ShowWindow<Panel_Star>();
    // The lit slots do not mirror currentStar on reopening: all five are lit while currentStar
    // reads 0.
    EXPECT_TRUE(Find(star, "bg/startlist/4/Lit")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find(star, "bg")->LocalScale().x, 0);
    Run(0.6);
    EXPECT_FLOAT_EQ(Find(star, "bg")->LocalScale().x, 1);
    EXPECT_EQ(star->currentStar, 0);

    // Without a store listing there is no rate button; with one it opens the listing.
    EXPECT_FALSE(Find(star, "bg/reward_btn")->ActiveSelf());
    Click(star, "bg/close");
    // This setting is shared by the whole process. It is set while the panel is closed, since
    // showing the panel decides whether the button appears, and cleared at the end for the tests
    // that follow.
    BuildSettings::Instance().store_url = "market://details?id=example.invalid";
    Manager().ShowWindow<Panel_Star>();
    EXPECT_TRUE(Find(star, "bg/reward_btn")->ActiveSelf());
    Click(star, "bg/reward_btn");
    EXPECT_FALSE(star->IsShown());
    // Stops here if nothing was opened, since back() on an empty list is undefined.
    ASSERT_FALSE(platform->OpenedUrls().empty());
    EXPECT_EQ(platform->OpenedUrls().back(), "market://details?id=example.invalid");
    BuildSettings::Instance().store_url.clear();
}
