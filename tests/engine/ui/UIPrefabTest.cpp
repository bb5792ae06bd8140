/*
 * Builds a nested interface from one JSON prefab, instantiates it under a live root layer and
 * checks that the copy's widgets work there. The data goes from text through PrefabLoader::Parse
 * to a prefab node, then through Instantiate to a copy, and the checks read the copy. Component
 * types have to be registered before a loader can parse them, so both tests fill a
 * ComponentRegistry first. The second test feeds the same loader small broken prefabs and checks
 * the text of each error.
 */
#include "UITestSupport.h"
#include "engine/resources/PrefabError.h"
#include "engine/resources/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>

namespace
{
// Reference fields such as content, viewport, fillRect and graphic hold node paths that start
// below the prefab's root: "Slider/slider" means the child "slider" of "Slider", without
// "Panel_List" in front. Renaming or moving a node here means changing those paths and the Find
// calls in the test as well. The numbers are used too: the 600 x 400 list, the 150 wide button,
// the spacing of 10 and the side paddings of 5 all come back in the expected positions and widths.
constexpr const char* kList = R"({
  "name": "Panel_List",
  "components": [ { "type": "RectTransform", "fields": { "stretch": true } },
                  { "type": "UILayer", "fields": { "overrideSorting": true, "sortingOrder": 7 } } ],
  "children": [
    { "name": "Scroll View",
      "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [600, 400], "anchoredPosition": [0, 100] } },
                      { "type": "ScrollRect", "fields": { "content": "Scroll View/Viewport/Content",
                          "viewport": "Scroll View/Viewport", "horizontal": true, "vertical": false } } ],
      "children": [ { "name": "Viewport",
        "components": [ { "type": "RectTransform", "fields": { "stretch": true } }, { "type": "Mask" },
                        { "type": "Image", "fields": { "color": "#102030" } } ],
        "children": [ { "name": "Content",
          "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                              "pivot": [0, 0.5], "sizeDelta": [0, 160] } },
                          { "type": "LayoutGroup", "fields": { "kind": "Horizontal", "spacing": [10, 0],
                              "padding": [5, 5, 0, 0] } } ],
          "children": [ { "name": "ColorBtn",
            "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [150, 150] } },
                            { "type": "Image", "fields": { "type": "Filled", "fillMethod": "Radial360",
                                "fillOrigin": 2, "fillAmount": 0.5 } },
                            { "type": "Button" } ] } ] } ] } ] },
    { "name": "Slider",
      "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [500, 30] } },
                      { "type": "Slider", "fields": { "fillRect": "Slider/slider", "value": 0.5 } } ],
      "children": [ { "name": "slider", "components": [ { "type": "RectTransform", "fields": { "stretch": true } },
                                                          { "type": "Image" } ] } ] },
    { "name": "Toggle",
      "components": [ { "type": "RectTransform" }, { "type": "Toggle", "fields": { "isOn": false, "graphic": "Toggle/On" } } ],
      "children": [ { "name": "On", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
    { "name": "Title",
      "components": [ { "type": "RectTransform" },
                      { "type": "Text", "fields": { "text": "星星", "fontSize": 48, "alignment": "UpperLeft" } } ] }
  ]
})";
} // namespace

TEST_F(UIFixture, WidgetsComeFromPrefabsWithTheirReferencesInTheCopy)
{
    ComponentRegistry registry;
    UIComponents::Register(registry);
    ResourceFolder folder;
    PrefabLoader loader(folder, registry);
    std::unique_ptr<Node> prefab = loader.Parse(kList, "test");
    Node* root = MakeRoot();
    Node* copy = Instantiate(*prefab, root);

    auto* scroll = copy->Find("Scroll View")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Comparing with a node found under copy shows that the path was bound inside the copy. A
    // pointer still aimed at the prefab's own Content would have the same name and shape but fail
    // here.
    EXPECT_EQ(scroll->content->GetNode(), copy->Find("Scroll View/Viewport/Content"));
    EXPECT_TRUE(scroll->horizontal);
    auto* slider = copy->Find("Slider")->GetComponent<Slider>();
    EXPECT_EQ(slider->fillRect->GetNode(), copy->Find("Slider/slider"));
    // The fill is declared as stretch, so the 0.5 is the slider's value, already applied to the
    // fill's right anchor with no frame run in between.
    EXPECT_EQ(slider->fillRect->AnchorMax().x, 0.5f);
    auto* toggle = copy->Find("Toggle")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    // The toggle starts off, and that has to reach its graphic: the image under "On" is disabled
    // although its own fields say nothing about it.
    EXPECT_FALSE(copy->Find("Toggle/On")->GetComponent<UIImage>()->Enabled());
    EXPECT_EQ(copy->Find("Title")->GetComponent<Text>()->alignment, Text::Anchor::UpperLeft);
    EXPECT_EQ(copy->GetComponent<UILayer>()->sortingOrder, 7);

    // Laid out in the frame: the list's centre is 100 units above the screen's.
    render.Build(1080, 1920);
    const auto corners = copy->Find("Scroll View")->GetComponent<RectTransform>()->WorldCorners();
    // The root fills the 1080 x 1920 screen at scale 1, so the centre is at y = 960. The list sits
    // 100 higher and half of its 400 height reaches down from there, which puts the corner at 860.
    EXPECT_NEAR(corners[0].y, 960 + 100 - 200, 1e-3);

    // Thirty copies of the colour button fill the row; the list scrolls over them.
    Node* content = copy->Find("Scroll View/Viewport/Content");
    // The pointer keeps naming the original button while copies are added beside it in the same
    // parent. The original counts as well, so 29 turns give 30 buttons.
    const Node* button = content->Find("ColorBtn");
    for (int i = 0; i < 29; ++i)
        Instantiate(*button, content);
    // Position 1 is the far end of the row. The buttons have to be in place first, because the
    // distance to scroll depends on how far the content is wider than the viewport.
    scroll->SetHorizontalNormalizedPosition(1);
    // Two paddings of 5, thirty buttons of 150 and twenty-nine gaps of 10 make 4800. The prefab
    // gives the content a width of 0, so this is the layout group's result, and it must be
    // available without a second Build.
    EXPECT_NEAR(scroll->content->Rect().width, 5 + 30 * 150 + 29 * 10 + 5, 1e-3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);

    toggle->SetIsOn(true);
    EXPECT_TRUE(copy->Find("Toggle/On")->GetComponent<UIImage>()->Enabled());
}

// Each prefab has one mistake, and the error must contain the word that lets an author find it:
// the field name for a malformed or absent value, or the value itself for an unknown enum name or
// a path that leads to no node.
TEST(UIPrefabFieldsTest, BadFieldsAreNamedInTheError)
{
    ComponentRegistry registry;
    UIComponents::Register(registry);
    ResourceFolder folder;
    PrefabLoader loader(folder, registry);
    const std::pair<const char*, const char*> cases[] = {
        {R"({"components": [{"type": "Image", "fields": {"color": "#12"}}]})", "color"},
        {R"({"components": [{"type": "Image", "fields": {"type": "Tiled"}}]})", "Tiled"},
        {R"({"components": [{"type": "RectTransform", "fields": {"pivot": [1]}}]})", "pivot"},
        {R"({"components": [{"type": "ScrollRect"}]})", "content"},
        {R"({"components": [{"type": "Slider", "fields": {"fillRect": "Missing"}}]})", "Missing"},
    };
    for (const auto& [text, word] : cases)
    {
        try
        {
            loader.Parse(text, "bad.json");
            // Reached when Parse accepts the bad text. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << text;
        }
        catch (const PrefabError& e)
        {
            EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
        }
    }
}
