/*
 * Checks scrolling lists from the range arithmetic through clipping and dragging to copying a list
 * in mid-drag. The fixture builds a masked view whose content is sized by a layout group, and the
 * tests move it either by normalized position or by pointer events. A horizontal list of ten cells
 * recurs: the view spans x = 290 to 790, cell i starts at 300 + 120 x i, and 700 units of content
 * can scroll. Most expected numbers follow from these, so a change to cell size, spacing or
 * padding in the fixture changes them too.
 */
#include "engine/ui/ScrollRect.h"
#include "UITestSupport.h"
#include "engine/anim/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

namespace
{
// Plain pointers into the scene, valid only while its nodes live; `items` is in creation order, so
// an index is also the cell's place in the row or column.
struct List
{
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<UIImage*> items;
};
} // namespace

class ScrollFixture : public UIFixture
{
protected:
    // A 500 x 200 viewport in the screen's centre holding `count` 100-unit cells in a row or column.
    List MakeList(bool horizontal, int count)
    {
        // Each call makes its own root, so a test can hold two lists that do not share a layout.
        Node* root = MakeRoot();
        UIImage* view = MakeBox(root, "Scroll View", {0, 0}, horizontal ? Vec2{500, 200} : Vec2{200, 500});
        view->color = {0.2f, 0.2f, 0.2f, 1};
        view->GetNode()->AddComponent<Mask>();
        // Used as both anchors and the pivot: left-middle for a row, top-centre for a column. The
        // content therefore grows away from its first cell, and offset zero shows the start of the
        // list.
        const Vec2 anchor = horizontal ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
        RectTransform* content =
            MakeRect(view->GetNode(), "Content", anchor, anchor, anchor, {0, 0}, {100, 100});
        // The 100 x 100 size given above is only a start; the layout stretches the content to hold
        // its cells.
        auto* layout = content->GetNode()->AddComponent<LayoutGroup>();
        layout->kind = horizontal ? LayoutGroup::Kind::Horizontal : LayoutGroup::Kind::Vertical;
        layout->spacing = {20, 20};
        layout->padding = {10, 10, 10, 10};
        List list{view->GetNode()->AddComponent<ScrollRect>(), content, {}};
        list.scroll->content = content;
        list.scroll->horizontal = horizontal;
        list.scroll->vertical = !horizontal;
        for (int i = 0; i < count; ++i)
            list.items.push_back(MakeBox(content->GetNode(), "Item" + std::to_string(i), {0, 0}, {100, 100}));
        return list;
    }
};

TEST_F(ScrollFixture, NormalizedPositionSpansTheScrollRange)
{
    // 10 cells: 10 + 10 x 100 + 9 x 20 + 10 = 1200 wide, 700 more than the view.
    List list = MakeList(true, 10);
    // A row starts at its left end, which counts as 0.
    EXPECT_NEAR(list.scroll->HorizontalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(list.content->Rect().width, 1200, 1e-3);
    list.scroll->SetHorizontalNormalizedPosition(1);
    render.Build(1080, 1920);
    // The last cell's right edge plus padding meets the view's right edge.
    EXPECT_NEAR(list.items[9]->GetNode()->GetComponent<RectTransform>()->WorldCorners()[2].x, 540 + 250 - 10,
                1e-2);
    list.scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4);

    // Tweened like any value.
    TweenService::To(
        list.scroll, [s = list.scroll] { return s->HorizontalNormalizedPosition(); },
        [s = list.scroll](float v) { s->SetHorizontalNormalizedPosition(v); }, 1.0f, 0.4f)
        ->SetEase(Ease::Linear);
    // The frames must add up to more than the tween's 0.4 seconds, or the value would still be
    // short of 1.
    Frames(40);
    EXPECT_NEAR(list.scroll->HorizontalNormalizedPosition(), 1, 1e-4);

    // Vertical lists count from the bottom: 1 is the top.
    List column = MakeList(false, 6);
    // Six cells make 10 + 600 + 5 x 20 + 10 = 720 units in a 500-unit view, so there is a range to
    // scroll; pinned at the top, the list starts at 1.
    EXPECT_NEAR(column.scroll->VerticalNormalizedPosition(), 1, 1e-4);
    column.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(column.scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollFixture, ContentIsClippedToTheViewportForDrawsAndTaps)
{
    List list = MakeList(true, 10);
    auto* button = list.items[6]->GetNode()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(Delegate<>::Keyed(this, 0, [&clicks] { ++clicks; }));
    render.Build(1080, 1920);
    const DrawList& drawn = render.GetDrawList();
    // View plus the cells that reach into it (0..4); the rest are culled.
    size_t clipped = 0;
    for (size_t i = 0; i < drawn.Count(); ++i)
        if (drawn.At(i).clipped)
        {
            ++clipped;
            EXPECT_NEAR(drawn.At(i).clip.x, 290, 1e-3);
            EXPECT_NEAR(drawn.At(i).clip.w, 500, 1e-3);
        }
    // Cell 4 starts at x = 780 and shows 10 units, while cell 5 starts at 900, past the edge at
    // 790. The sixth draw is the view itself, which its own mask does not clip.
    EXPECT_EQ(clipped, 5u);
    EXPECT_EQ(drawn.Count(), 6u);

    // Cell 6 lies right of the view at x = 290 + 10 + 6 x 120 + 50 = 1070: outside the mask.
    Tap({1070, 960});
    EXPECT_EQ(clicks, 0);
    list.scroll->SetHorizontalNormalizedPosition(1);
    // Now at 1070 - 700.
    Tap({370, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, DragMovesTheContentCancelsTheTapAndGlidesToAStop)
{
    List list = MakeList(true, 10);
    auto* button = list.items[1]->GetNode()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(Delegate<>::Keyed(this, 0, [&clicks] { ++clicks; }));
    // x = 420 is exactly the left edge of cell 1 (290 + 10 + 120), and an edge counts as inside,
    // so the press lands on the button.
    Pointer(PointerEvent::Kind::Down, {420, 960});
    for (int i = 1; i <= 10; ++i)
        Pointer(PointerEvent::Kind::Move, {420.0f - 20 * i, 960});
    EXPECT_TRUE(list.scroll->IsDragging());
    Pointer(PointerEvent::Kind::Up, {220, 960});
    EXPECT_EQ(clicks, 0);
    // Dragged 200 of 700 units, plus the first frame of the glide.
    const float released = list.scroll->HorizontalNormalizedPosition();
    // The tolerance of 0.03 is 21 units, room for the glide's first frame.
    EXPECT_NEAR(released, 200.0f / 700, 0.03);
    // The content moves left, so velocity is negative while the normalized position rises.
    EXPECT_LT(list.scroll->Velocity().x, 0);
    Frames(240);
    EXPECT_GT(list.scroll->HorizontalNormalizedPosition(), released + 0.05f);
    // Compared exactly: the glide must end at zero rather than fade towards it forever.
    EXPECT_EQ(list.scroll->Velocity().x, 0);

    // Dragging past the end stops at the edge.
    Pointer(PointerEvent::Kind::Down, {420, 960});
    // The moves add up to 1200 units, more than the whole 700-unit range, so the start edge must
    // hold the content back.
    for (int i = 1; i <= 20; ++i)
        Pointer(PointerEvent::Kind::Move, {420.0f + 60 * i, 960});
    Pointer(PointerEvent::Kind::Up, {1620, 960});
    Frames(60);
    EXPECT_NEAR(list.scroll->HorizontalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollFixture, CopiesOfAListInUseStartStillWithTheirButtonsReleased)
{
    List list = MakeList(true, 10);
    Node* parent = list.scroll->GetNode()->Parent();
    auto* button = list.items[1]->GetNode()->AddComponent<Button>();
    button->onClick.Add(Delegate<>::Keyed(this, 0, [] {}));
    Pointer(PointerEvent::Kind::Down, {420, 960});
    // The original has to be held at this moment, otherwise a released copy would prove nothing.
    ASSERT_TRUE(button->IsPressed());
    auto* heldCopy = Instantiate(*list.items[1]->GetNode(), list.content->GetNode())->GetComponent<Button>();
    EXPECT_FALSE(heldCopy->IsPressed());
    EXPECT_TRUE(heldCopy->onClick.Empty());

    for (int i = 1; i <= 5; ++i)
        Pointer(PointerEvent::Kind::Move, {420.0f - 20 * i, 960});
    // Likewise, the list must be moving when it is copied.
    ASSERT_TRUE(list.scroll->IsDragging());
    ASSERT_LT(list.scroll->Velocity().x, 0);
    Node* copy = Instantiate(*list.scroll->GetNode(), parent);
    auto* scroll = copy->GetComponent<ScrollRect>();
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(scroll->Velocity().x, 0);
    // The reference to the content must lead to the copy's own child; pointing at the original's,
    // the copy would scroll the wrong list.
    EXPECT_EQ(scroll->content->GetNode(), copy->Find("Content"));
    const float at = scroll->HorizontalNormalizedPosition();
    Frames(30);
    // Exact equality over 30 frames shows that no leftover speed or drag moves the copy.
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), at);
}
