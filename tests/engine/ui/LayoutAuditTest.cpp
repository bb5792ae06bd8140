/*
 * Builds small widget trees, lays them out and checks which problems the layout audit reports as
 * text. Each test places widgets, calls Frame() to bring the layout up to date, then collects the
 * widgets for a 1080 x 1920 screen and checks them against a set of rules. Expected messages are
 * matched by substring, mostly together with the total, so an extra complaint fails a test as well
 * as a lost one. Widgets are placed from the centre with y upwards, while messages give the left
 * and top edge measured from the top left.
 */
#include "engine/ui/LayoutAudit.h"
#include "UITestSupport.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class LayoutAuditFixture : public UIFixture
{
protected:
    LayoutAuditFixture() : fonts(SdlFontRasterizer::CreateDefault())
    {
        // The destructor clears this again while `fonts` is still alive, so the setting does not
        // carry over into the next test.
        FontRasterizer::SetCurrent(fonts);
        root = MakeRoot();
        Frame();
    }
    ~LayoutAuditFixture() override { FontRasterizer::SetCurrent(nullptr); }

    Node* MakeButton(Node* parent, const std::string& name, Vec2 at, Vec2 size)
    {
        UIImage* image = MakeBox(parent, name, at, size);
        image->GetNode()->AddComponent<Button>();
        return image->GetNode();
    }
    Text* MakeText(Node* parent, const std::string& name, const std::string& s, Vec2 size, bool wrap = true)
    {
        RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* text = rt->GetNode()->AddComponent<Text>();
        text->text = s;
        text->fontSize = 48;
        text->wrap = wrap;
        return text;
    }
    // A full-screen window layer drawn at `order`.
    UILayer* MakeLayer(const std::string& name, int order)
    {
        Node* node = MakeRect(root, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->GetNode();
        auto* layer = node->AddComponent<UILayer>();
        layer->overrideSorting = true;
        layer->sortingOrder = order;
        return layer;
    }
    std::vector<std::string> Problems(LayoutRules rules = {})
    {
        return LayoutAudit::Check(LayoutAudit::Collect(1080, 1920), 1080, 1920, rules);
    }
    static bool Names(const std::vector<std::string>& problems, const std::string& part)
    {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }

    std::shared_ptr<SdlFontRasterizer> fonts;
    Node* root = nullptr;
};
} // namespace

TEST_F(LayoutAuditFixture, FindsEachBrokenRuleAndNamesTheWidget)
{
    MakeBox(root, "Backdrop", {0, 0}, {1400, 2400}); // larger than the screen on purpose
    MakeButton(root, "Fine", {0, 600}, {300, 120});
    MakeButton(root, "Tiny", {-400, 600}, {60, 60});
    // Left covers -150 to 150 and Right 50 to 350, so they share 100 units.
    MakeButton(root, "Left", {0, 0}, {300, 120});
    MakeButton(root, "Right", {200, 0}, {300, 120});
    // Centre (600, -300) is (1140, 1260) from the top left; taking half of 200 off each gives
    // 1040,1160, and the right edge at 1240 lies past 1080.
    MakeButton(root, "OffScreen", {600, -300}, {200, 200});
    MakeText(root, "Fits", "Play", {300, 80});
    MakeText(root, "Clock", "04:43", {200, 80})
        ->GetNode()
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, -300});
    MakeText(root, "Bonus", "+10", {200, 80})
        ->GetNode()
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({60, -300});
    MakeText(MakeBox(root, "Panel", {0, -600}, {400, 100})->GetNode(), "Long",
             "A title far too long for its box", {300, 80}, false);
    Text* wrapped = MakeText(root, "Tall", "one two three four five six", {260, 70});
    wrapped->GetNode()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    // With shrinking off, the wrapped lines run past the 70 units of height instead of getting
    // smaller.
    wrapped->shrinkToFit = false;
    // Allowed to shrink past the legible size, it fits its box but cannot be read.
    Text* tiny = MakeText(root, "Small", "a caption much too long", {200, 60}, false);
    tiny->GetNode()->GetComponent<RectTransform>()->SetAnchoredPosition({-300, -300});
    tiny->minFontSize = 8;
    Frame();

    const std::vector<std::string> problems = Problems();
    struct Case
    {
        const char* part;
        bool expected;
    };
    const Case cases[] = {
        {"UI Root/Tiny is 60 units across, too small to tap", true},
        {"buttons UI Root/Left and UI Root/Right overlap", true},
        {"UI Root/OffScreen (1040,1160 200x200) leaves the screen", true},
        {"UI Root/Panel/Long \"A title far too long for its box\" needs", true},
        {"UI Root/Tall \"one two three four five six\" needs", true},
        {"texts UI Root/Clock \"04:43\" and UI Root/Bonus \"+10\" overlap", true},
        {"UI Root/Small \"a caption much too long\" is drawn at", true},
        {"Backdrop", false},
        {"Fine", false},
        {"Fits", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(problems, c.part), c.expected) << c.part;
    // One message for each case marked true, so no widget is reported again under another rule.
    EXPECT_EQ(problems.size(), 7u) << ::testing::PrintToString(problems);
}

TEST_F(LayoutAuditFixture, TallScreenMarginsHoldTextsAndButtonsButNotBackdrops)
{
    MakeBox(root, "Backdrop", {0, 0}, {1080, 1920});
    RectTransform* top = MakeRect(root, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
    top->GetNode()->AddComponent<UIImage>();
    // The bar is 60 high with its middle 30 below the top edge; 10 lower is 40, and half of 120
    // puts the button's top at -20. It is reported as off the screen and not a second time for the
    // margin.
    MakeButton(top->GetNode(), "Menu", {0, -10}, {120, 120});
    Frame();
    LayoutRules rules;
    rules.safeTop = rules.safeBottom = 44;
    const std::vector<std::string> problems = Problems(rules);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Names(problems, "UI Root/TopBar/Menu (480,-20 120x120) leaves the screen"));
    EXPECT_EQ(Problems().size(), 1u);

    // The bar's middle is now 50 below the top and the button 50 lower, at 100, so its top is at
    // 40: inside the screen but within the margin of 44. The default rules therefore find nothing.
    top->SetAnchoredPosition({0, -20});
    top->GetNode()->Find("Menu")->GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
    Frame();
    EXPECT_TRUE(
        Names(Problems(rules), "UI Root/TopBar/Menu (480,40 120x120) reaches into the tall-screen margin"));
    EXPECT_TRUE(Problems().empty());
}

TEST_F(LayoutAuditFixture, WidgetsHiddenByAMaskOrFadedOutAreNotOnScreen)
{
    Node* viewport = MakeBox(root, "Viewport", {0, 0}, {600, 600})->GetNode();
    viewport->AddComponent<Mask>();
    // Lies wholly outside the viewport's -300 to 300 and past the screen edge too, so it would be
    // reported if the mask were ignored.
    MakeButton(viewport, "Scrolled", {0, 1400}, {200, 200});
    MakeButton(viewport, "HalfIn", {0, 300}, {200, 200});
    MakeBox(root, "Faded", {900, 0}, {400, 400})->SetAlpha(0);
    Frame();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(LayoutAuditFixture, AFullScreenMaskPutsTheButtonsBelowItOutOfReach)
{
    MakeButton(root, "Left", {0, 0}, {300, 120});
    MakeButton(root, "Right", {200, 0}, {300, 120});
    MakeButton(root, "Small", {0, 400}, {40, 40});
    Node* popup = MakeLayer("Popup", 5)->GetNode();
    // This button covers the whole screen in a layer above the rest, so the overlap of Left and
    // Right and the size of Small are out of reach and left out. Ok and Cancel are in front of it
    // and still count.
    Node* mask = MakeButton(popup, "Mask", {0, 0}, {1080, 1920});
    mask->GetComponent<UIImage>()->color = Color{0, 0, 0, 0.6f};
    MakeButton(popup, "Ok", {0, -300}, {300, 120});
    MakeButton(popup, "Cancel", {100, -300}, {300, 120});
    // A window between them without a mask: its buttons meet the ones below only under its board.
    Node* offer = MakeLayer("Offer", 3)->GetNode();
    MakeButton(root, "Below", {0, 500}, {300, 120});
    // The board spans 350 to 650 in height and hides Below completely, so Claim and Below do not
    // count as overlapping. Small, at 380 to 420, lies under it as well but is still measured for
    // size once the popup is gone.
    MakeBox(offer, "Board", {0, 500}, {400, 300});
    MakeButton(offer->Find("Board"), "Claim", {0, 0}, {200, 100});
    Frame();
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Names(problems, "buttons UI Root/Popup/Ok and UI Root/Popup/Cancel overlap"));

    popup->SetActive(false);
    Frame();
    const std::vector<std::string> below = Problems();
    EXPECT_EQ(below.size(), 2u) << ::testing::PrintToString(below);
    EXPECT_TRUE(Names(below, "UI Root/Small is 40 units across"));
    EXPECT_TRUE(Names(below, "buttons UI Root/Left and UI Root/Right overlap"));

    // An invisible board no longer covers Below, so Claim, centred on the same point, now meets
    // it.
    offer->Find("Board")->GetComponent<UIImage>()->SetAlpha(0);
    Frame();
    EXPECT_TRUE(Names(Problems(), "buttons UI Root/Offer/Board/Claim and UI Root/Below overlap"))
        << ::testing::PrintToString(Problems());
}

TEST_F(LayoutAuditFixture, AStripInFrontThatTakesTapsOverPartOfAButtonIsNamed)
{
    MakeButton(root, "Colour", {0, -800}, {200, 200});
    MakeButton(root, "Free", {400, -800}, {200, 200});
    UILayer* layer = MakeLayer("Banner", 5);
    // The strip spans -960 to -800 in height and -250 to 250 in width. It covers the lower half of
    // Colour, which reaches from -900 to -700, and misses Free, which starts at 300.
    UIImage* strip = MakeBox(layer->GetNode(), "Strip", {0, -880}, {500, 160});
    Frame();
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Names(problems, "UI Root/Colour (440,1660 200x200) lies under UI Root/Banner/Strip"));

    // A strip that lets taps through, or one drawn behind, takes nothing.
    strip->raycastTarget = false;
    Frame();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    strip->raycastTarget = true;
    layer->sortingOrder = -1;
    Frame();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}
