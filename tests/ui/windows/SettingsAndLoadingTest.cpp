/*
 * Checks the settings window with its switches and links, and the loading effect between screens.
 * A click on a switch changes the common record, the sound calls obey that record, and
 * SaveUserData carries it into the store. Tests clear the logged sound calls before the click they
 * study, because opening the window makes calls of its own. The last test works on the static
 * TransitionMgr instead and steps time through a fade in and a fade out.
 */
#include "WindowsFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "shell/base/BuildSettings.h"
#include "shell/base/TransitionMgr.h"
#include "ui/windows/HouseAnimation.h"
#include "ui/windows/OnJumpLink.h"
#include "ui/windows/Panel_Load.h"
#include "ui/windows/Panel_Set.h"
#include "ui/windows/Panel_SetPanle.h"
#include "ui/windows/Switch.h"

#include <gtest/gtest.h>

namespace
{
class SettingsTest : public WindowsFixture
{
protected:
    // Goes through the button on the strip, as the player does, instead of showing the window
    // directly. The returned pointer stays good when the window is closed and opened again.
    Panel_Set* OpenSettings()
    {
        auto* strip = Show<Panel_SetPanle>();
        Click(strip, "SetBtn");
        auto* set = Manager().GetWindow<Panel_Set>(false, false);
        Frame();
        return set;
    }
    static constexpr const char* kSound = "bg/Sound/sound_btn";
    static constexpr const char* kMusic = "bg/Music/miusc_btn";
    static constexpr const char* kColourBlind = "bg/ColourBlind/colourblind_btn";
    // The knob rests at start when the switch is off and at end when it is on.
    static Vec2 Knob(Switch* s) { return s->rect_button->AnchoredPosition(); }
};
} // namespace

TEST_F(SettingsTest, SoundSwitchSavesTheFlagAndTheClickThatTurnsItOffIsSilent)
{
    Panel_Set* set = OpenSettings();
    Run(0.4);
    Switch* s = set->Toggle_Sound;
    ASSERT_NE(s, nullptr);
    // 100 - 44 - 4 = 52, the place of the knob while sound is on.
    EXPECT_FLOAT_EQ(s->end.x, 200 * 0.5f - 88 * 0.5f - 4);
    EXPECT_EQ(Knob(s).x, s->end.x);
    sound.calls.clear();

    Click(set, kSound);
    // The flag changes before the click sound is asked for, so turning sound off is silent and
    // turning it on is heard.
    EXPECT_FALSE(Common().Sound());
    EXPECT_FALSE(s->ONbg->Enabled());
    EXPECT_TRUE(sound.calls.empty());
    Run(0.1);
    // The flag and the background change at once while the knob slides: after 0.1 seconds it is
    // between its ends, after 0.25 it has arrived.
    EXPECT_GT(Knob(s).x, s->start.x); // still on its way
    Run(0.15);
    EXPECT_FLOAT_EQ(Knob(s).x, s->start.x);

    Click(set, kSound);
    EXPECT_TRUE(Common().Sound());
    EXPECT_TRUE(s->ONbg->Enabled());
    EXPECT_TRUE(SoundPlayed("sound button"));
}

TEST_F(SettingsTest, MusicSwitchStartsAndStopsTheTrackAndReachesTheSavedRecord)
{
    // Set before the window opens, because the switch takes its first state from the record.
    Common().Miusc(false);
    Panel_Set* set = OpenSettings();
    EXPECT_FALSE(set->Toggle_Miusc->GetBool());
    Click(set, kMusic);
    EXPECT_TRUE(Common().Miusc());
    EXPECT_TRUE(SoundPlayed("music background_map"));
    mgr->SaveUserData();
    EXPECT_NE(store.GetText("CommonRecord").find("true"), std::string::npos);
    Click(set, kMusic);
    EXPECT_FALSE(Common().Miusc());
    // The click is the last call, so the track stops before it sounds. Music being off does not
    // silence it, since clicks follow the sound switch.
    EXPECT_EQ(sound.calls.back(), "sound button");
    EXPECT_TRUE(SoundPlayed("stop music"));
}

TEST_F(SettingsTest, ColourBlindSwitchStartsOffFollowsTheRecordAndReachesTheSavedRecord)
{
    Panel_Set* set = OpenSettings();
    ASSERT_NE(set->Toggle_ColourBlind, nullptr);
    EXPECT_FALSE(set->Toggle_ColourBlind->GetBool());
    EXPECT_FALSE(Common().ColourBlind());
    sound.calls.clear();
    Click(set, kColourBlind);
    EXPECT_TRUE(Common().ColourBlind());
    EXPECT_TRUE(set->Toggle_ColourBlind->ONbg->Enabled());
    // Exactly one call: this switch neither starts nor stops the music.
    EXPECT_EQ(sound.calls, std::vector<std::string>{"sound button"});
    EXPECT_TRUE(Common().Sound()) << "the other switches stay as they were";
    EXPECT_TRUE(Common().Miusc());
    mgr->SaveUserData();
    // Looks for the name together with its value, since the sound flag in the same record is true
    // as well.
    EXPECT_NE(store.GetText("CommonRecord").find(R"("ColourBlind":true)"), std::string::npos);
    Click(set, kColourBlind);
    EXPECT_FALSE(Common().ColourBlind());
}

TEST_F(SettingsTest, ReopeningKeepsTheSwitchesAndGrowsAgain)
{
    Panel_Set* set = OpenSettings();
    Click(set, kSound);
    Click(set, "bg/Close");
    EXPECT_FALSE(set->IsShown());
    // The scale falls to 0 on closing and is still 0 right after reopening, so the growth starts
    // over and ends within 0.35 seconds.
    EXPECT_FLOAT_EQ(set->GetNode()->LocalScale().x, 0);
    Common().Sound(true); // the record changed elsewhere: the switch shows the last click
    Click(Manager().GetWindow<Panel_SetPanle>(false, false), "SetBtn");
    EXPECT_TRUE(set->IsShown());
    EXPECT_FALSE(set->Toggle_Sound->GetBool());
    EXPECT_FLOAT_EQ(set->GetNode()->LocalScale().x, 0);
    Run(0.35);
    EXPECT_FLOAT_EQ(set->GetNode()->LocalScale().x, 1);
}

TEST_F(SettingsTest, FeedbackOpensTheMailComposerWithAClickThatObeysTheSoundSwitch)
{
    // Given before the window opens, as the feedback button appears only when there is an address.
    // The setting is shared by the process and is cleared at the end.
    BuildSettings::Instance().feedback_mail = "player-care@example.invalid";
    Panel_Set* set = OpenSettings();
    EXPECT_TRUE(Find(set, "bg/Feedback")->ActiveSelf());
    sound.calls.clear();
    Click(set, "bg/Feedback/Button"); // the mail manager on its node answers
    // Must hold before the first address is read below.
    ASSERT_EQ(platform->OpenedUrls().size(), 1u);
    EXPECT_TRUE(platform->OpenedUrls()[0].starts_with("mailto:player-care@example.invalid?subject="));
    EXPECT_EQ(sound.calls, std::vector<std::string>{"sound button"});

    Click(set, kSound);
    sound.calls.clear();
    // With sound off the mail still opens, a second time, and only the click goes quiet.
    Click(set, "bg/Feedback/Button");
    EXPECT_EQ(platform->OpenedUrls().size(), 2u);
    EXPECT_TRUE(sound.calls.empty());
    BuildSettings::Instance().feedback_mail.clear();
}

TEST_F(SettingsTest, WithoutAFeedbackAddressThereIsNoFeedbackButtonAndLinksOpenTheirAddress)
{
    BuildSettings::Instance().feedback_mail.clear();
    Panel_Set* set = OpenSettings();
    EXPECT_FALSE(Find(set, "bg/Feedback")->ActiveSelf());

    Node* linked = Find(set, "bg/Close");
    // The link is added to the close button, so one click both closes the window and follows the
    // link. The frame after it lets the new component start before it is clicked.
    auto* link = linked->AddComponent<OnJumpLink>();
    Frame();
    Click(set, "bg/Close");
    EXPECT_TRUE(platform->OpenedUrls().empty());
    // Set after the component has started and after a first click, so the address must be read at
    // the moment of the click.
    link->Link = "https://example.invalid/privacy";
    // The click on Close has shut the window, so the strip opens it again.
    Click(Manager().GetWindow<Panel_SetPanle>(false, false), "SetBtn");
    Click(set, "bg/Close");
    EXPECT_EQ(platform->OpenedUrls().back(), "https://example.invalid/privacy");
}

TEST_F(SettingsTest, LoadingEffectFadesInAndOutAndCallsBack)
{
    // The windows are registered before Init, so that the loading panel is there to be fetched
    // from PanelLoad.
    RegisterWindows();
    TransitionMgr::Init();
    auto* load = dynamic_cast<Panel_Load*>(TransitionMgr::PanelLoad());
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->IsShown());
    // The panel counts as shown from the start, so it has to be transparent and let clicks through
    // to the screens below.
    EXPECT_EQ(load->loadEff->Alpha(), 0);
    EXPECT_FALSE(load->loadEff->raycastTarget);
    // Kept to prove that the hopping house is put back exactly where it began.
    const Vec3 home = load->House->GetNode()->LocalPosition();

    int shown = 0, hidden = 0;
    TransitionMgr::ShowLoadEff([&] { ++shown; });
    Run(0.2);
    EXPECT_TRUE(load->HouseAnimator->IsPlaying());
    EXPECT_NE(load->House->GetNode()->LocalPosition().y, home.y); // hopping
    Run(0.2);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(load->loadEff->Alpha(), 1);

    TransitionMgr::ShowLoadEff();
    // The hide takes over from a show that has just begun: the hopping stops before any time
    // passes, and the callback waits for the end of the fade, between 0.2 and 0.4 seconds.
    TransitionMgr::HideLoadEff([&] { ++hidden; });
    EXPECT_FALSE(load->HouseAnimator->IsPlaying());
    Run(0.2);
    EXPECT_EQ(hidden, 0);
    Run(0.2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1); // the show cut short never finishes
    EXPECT_FLOAT_EQ(load->loadEff->Alpha(), 0);
    EXPECT_FLOAT_EQ(load->House->Alpha(), 0);
    EXPECT_EQ(load->House->GetNode()->LocalPosition().y, home.y);
    // TransitionMgr is static and outlasts the test, so the factory is taken away first and Init
    // then runs again without it.
    TransitionMgr::SetLoadingWindowFactory(nullptr);
    TransitionMgr::Init();
}
