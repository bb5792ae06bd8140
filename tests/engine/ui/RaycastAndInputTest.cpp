/*
 * Drives pointer input through scenes built by the fixture and checks what ends up on top, what
 * clicks and what is drawn. Rectangles are placed by their offset from the screen centre, which is
 * (540, 960) on the 1080 x 1920 screen, and the probes and taps are given in those same screen
 * units. Ray casts are asked for directly, while buttons and sliders are reached by Down, Move and
 * Up events. Two tests build the draw list and read entries by index, so they depend on parents
 * being drawn before their children.
 */
#include "UITestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

TEST_F(UIFixture, FrontMostTargetWinsByLayerOrderThenHierarchy)
{
    Node* low = MakeRoot(0);
    Node* high = MakeRoot(5);
    UIImage* back = MakeBox(low, "Back", {0, 0}, {400, 400});
    UIImage* later = MakeBox(low, "Later", {0, 0}, {200, 200});
    UIImage* over = MakeBox(high, "Over", {300, 0}, {200, 200});
    // A later sibling in a lower layer still loses to any graphic of a higher layer.
    UIImage* hidden = MakeBox(low, "LowButLast", {300, 0}, {200, 200});
    // The label covers the whole of `later` and is its child, yet the casts below return `later`
    // and then `back`, so a text does not take the hit.
    Text* label = later->GetNode()->CreateChild("Label")->AddComponent<Text>();
    label->GetNode()->AddComponent<RectTransform>()->SetSizeDelta({200, 200});

    const Vec2 centre{540, 960};
    EXPECT_EQ(UISystem::RaycastTop(centre), later);
    // (690, 1110) is inside `back`, which reaches 200 units from the centre, but outside `later`,
    // which reaches 100.
    EXPECT_EQ(UISystem::RaycastTop(centre + Vec2{150, 150}), back);
    EXPECT_EQ(UISystem::RaycastTop(centre + Vec2{300, 0}), over);
    // The two hits are `over` and `hidden`; `back` ends at x = 740, short of 840.
    EXPECT_EQ(UISystem::RaycastAll(centre + Vec2{300, 0}).size(), 2u);
    (void)hidden;

    // Not a target, inactive or disabled: passed through.
    later->raycastTarget = false;
    EXPECT_EQ(UISystem::RaycastTop(centre), back);
    back->GetNode()->SetActive(false);
    EXPECT_EQ(UISystem::RaycastTop(centre), nullptr);
    EXPECT_FALSE(Input::IsPointerOverUI(centre));
    EXPECT_TRUE(Input::IsPointerOverUI(centre + Vec2{300, 0}));
    // A transparent image still catches taps, as background masks need.
    over->color.a = 0;
    EXPECT_TRUE(Input::IsPointerOverUI(centre + Vec2{300, 0}));
    // Nor does one scaled to nothing, as popups wait before they grow in.
    over->GetNode()->SetLocalScale({0, 0, 1});
    EXPECT_EQ(UISystem::RaycastTop(centre + Vec2{300, 0}), hidden);
    // Full scale comes back first, so that only switching off the root can explain the next miss.
    over->GetNode()->SetLocalScale({1, 1, 1});
    high->SetActive(false);
    EXPECT_EQ(UISystem::RaycastTop(centre + Vec2{300, 0}), hidden);
}

TEST_F(UIFixture, TapClicksTheButtonUnderThePointerOnly)
{
    Node* root = MakeRoot();
    UIImage* image = MakeBox(root, "Ok", {0, 0}, {300, 150});
    Node* icon = MakeBox(image->GetNode(), "Icon", {0, 0}, {50, 50})->GetNode();
    auto* button = image->GetNode()->AddComponent<Button>();
    int clicks = 0;
    // The callback refers to a local counter, so the button must not click after this test body
    // ends.
    button->onClick.Add(Delegate<>::Keyed(this, 0, [&clicks] { ++clicks; }));

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // A child graphic passes the tap to the button above it.
    Tap({545, 965});
    EXPECT_EQ(clicks, 2);
    (void)icon;
    // Held down, the button and its icon draw darker; released outside, it does not click.
    Pointer(PointerEvent::Kind::Down, {540, 960});
    render.Build(1080, 1920);
    // Stops here on a wrong count, since index 1 is read next: 0 is the button's image and 1 its
    // icon, which takes the tint from the button above it.
    ASSERT_EQ(render.GetDrawList().Count(), 2u);
    EXPECT_EQ(render.GetDrawList().At(1).color, button->pressedTint);
    Pointer(PointerEvent::Kind::Move, {545, 960});
    Pointer(PointerEvent::Kind::Up, {900, 200});
    EXPECT_EQ(clicks, 2);
    // Pressed outside and released over it: no click either.
    Pointer(PointerEvent::Kind::Down, {900, 200});
    Pointer(PointerEvent::Kind::Up, {540, 960});
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIFixture, ButtonDestroyedWhilePressedIsForgotten)
{
    Node* root = MakeRoot();
    UIImage* image = MakeBox(root, "Ok", {0, 0}, {300, 150});
    image->GetNode()->AddComponent<Button>();
    Pointer(PointerEvent::Kind::Down, {540, 960});
    Destroy(image->GetNode());
    // A frame passes before the release, so the Up event arrives after the pressed button has been
    // destroyed; getting past it without a crash is the whole check.
    Frame();
    Pointer(PointerEvent::Kind::Up, {540, 960});
    SUCCEED();
}

TEST_F(UIFixture, SliderFollowsPressAndDrag)
{
    Node* root = MakeRoot();
    UIImage* track = MakeBox(root, "Slider", {0, 0}, {1000, 40});
    RectTransform* fill = MakeRect(track->GetNode(), "slider", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* slider = track->GetNode()->AddComponent<Slider>();
    // Set before the first value, because the slider shows its value by moving this rectangle's
    // right anchor, which starts at 1.
    slider->fillRect = fill;
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->AnchorMax().x, 0.25f);

    // The track runs from x = 40 to 1040, so 790 gives (790 - 40) / 1000 = 0.75, and 440 below
    // gives 0.4.
    Pointer(PointerEvent::Kind::Down, {540 + 250, 960});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3);
    Pointer(PointerEvent::Kind::Move, {540 - 100, 960});
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-3);
    Pointer(PointerEvent::Kind::Up, {540 - 100, 960});
    // Values above the range are clamped to 1, for the fill as well.
    slider->SetValue(7);
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(fill->AnchorMax().x, 1);
}

TEST_F(UIFixture, SpritesOnTheDrawableLayerDrawWithTheInterface)
{
    Node* root = MakeRoot(40);
    UIImage* panel = MakeBox(root, "Panel", {0, 0}, {400, 400}, {0, 0, 1, 1});
    Node* effect = panel->GetNode()->CreateChild("Eff");
    effect->SetLocalPosition({100, 0, 0});
    auto* sprite = effect->AddComponent<SpriteRenderer>();
    Image page(2, 2);
    page.Fill({255, 255, 0, 255});
    // Two pixels at 0.1 pixels per unit make the sprite 20 units wide.
    sprite->sprite = std::make_shared<Sprite>(std::make_shared<const Texture>(std::move(page)),
                                              PixelRect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 0.1f);
    sprite->layer = UILayer::kDrawableLayer;
    render.Build(1080, 1920);
    const DrawList& list = render.GetDrawList();
    ASSERT_EQ(list.Count(), 2u);
    // After the panel, centred 100 units right of it, 20 units wide.
    EXPECT_EQ(list.At(0).color, Color(0, 0, 1, 1));
    // Corners 0 and 2 are opposite, so their sum is twice the centre, 540 + 100 = 640, whichever
    // way the quad is wound.
    EXPECT_NEAR(list.At(1).position[0].x + list.At(1).position[2].x, 2 * 640, 1e-3);
    EXPECT_NEAR(std::fabs(list.At(1).position[2].x - list.At(1).position[0].x), 20, 1e-3);
}
