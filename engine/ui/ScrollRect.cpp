/*
 * Scrolls by moving the content node's local position inside a view rectangle. Every read or move
 * starts with Measure, which lays the list out and brings both rectangles into the view's space.
 * Dragging and gliding both go through MoveContent, which stops at the edges and returns the part
 * it refused; the drag turns the accepted part into a velocity, and Update spends that once the
 * drag has ended. Listeners of onValueChanged hear of moves made here, not of moves made directly
 * on the node.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILayer.h"

#include <algorithm>
#include <cmath>

// Without a viewport of its own the scroll area's node serves as the view.
RectTransform* ScrollRect::View() const
{
    if (viewport)
        return viewport;
    return GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
}

// Returns false, leaving the bounds unset, when the content, the view or one of their nodes is
// missing. Callers must check before using them.
bool ScrollRect::Measure(Bounds& out) const
{
    RectTransform* view = View();
    if (!content || !view || !content->GetNode() || !view->GetNode())
        return false;
    // The list must be laid out before it can be measured, also before its first frame.
    if (LayoutGroup* layout = content->GetNode()->GetComponent<LayoutGroup>(); layout && layout->Enabled())
        layout->Apply();
    out.view = view->Rect();
    const UIRect c = content->Rect();
    const Node* viewNode = view->GetNode();
    const Node* contentNode = content->GetNode();
    // The content is a child of the viewport in every list; other trees go through world space.
    Vec3 lo{c.x, c.y, 0}, hi{c.x + c.width, c.y + c.height, 0};
    if (contentNode->Parent() == viewNode)
    {
        const Mat4 m = contentNode->LocalMatrix();
        lo = m.MultiplyPoint(lo);
        hi = m.MultiplyPoint(hi);
    }
    else
    {
        lo = viewNode->InverseTransformPoint(contentNode->TransformPoint(lo));
        hi = viewNode->InverseTransformPoint(contentNode->TransformPoint(hi));
    }
    // A negative scale can swap the two corners, so they are sorted to keep the width and height
    // positive.
    out.content = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                   std::fabs(hi.y - lo.y)};
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const
{
    Bounds b;
    if (!Measure(b))
        return {0, 0};
    const float rangeX = b.content.width - b.view.width;
    const float rangeY = b.content.height - b.view.height;
    // 0 is left and bottom, 1 is right and top. With a view from 0 to 400 and content 1000 high
    // starting at -600, y is 600 / 600 = 1, the top of the list. Content that fits reports its
    // resting place, left and top.
    return {rangeX > 0 ? (b.view.x - b.content.x) / rangeX : 0.0f,
            rangeY > 0 ? (b.view.y - b.content.y) / rangeY : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position)
{
    Bounds b;
    if (!Measure(b))
        return;
    // Content smaller than the view rests at its start: left, top.
    const float rangeX = b.content.width - b.view.width;
    const float rangeY = b.content.height - b.view.height;
    const float targetX = rangeX > 0 ? b.view.x - position.x * rangeX : b.view.x;
    const float targetY =
        rangeY > 0 ? b.view.y - position.y * rangeY : b.view.y + b.view.height - b.content.height;
    Node* node = content->GetNode();
    Vec3 p = node->LocalPosition();
    // Shifts by the difference between the wanted and the measured edge, so the content's pivot
    // and anchors need not be known.
    p.x += targetX - b.content.x;
    p.y += targetY - b.content.y;
    node->SetLocalPosition(p);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x)
{
    // The other axis is read back and passed on, so it stays where it is.
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y)
{
    SetNormalizedPosition({NormalizedPosition().x, y});
}

// Returns the part of the movement that was not carried out. If nothing can be measured, that is
// all of it.
Vec2 ScrollRect::MoveContent(Vec2 delta)
{
    Bounds b;
    if (!Measure(b))
        return delta;
    // A switched-off axis asks for no movement, though the clamp below can still bring it back
    // into range.
    Vec2 move{horizontal ? delta.x : 0, vertical ? delta.y : 0};
    // Allowed content minimum on each axis: from the far edge up to the near edge of the view.
    auto clampAxis =
        [](float contentMin, float contentSize, float viewMin, float viewSize, bool alignHigh, float wanted)
    {
        // Content 1000 long in a view from 0 to 400 may start between -600 and 0. From -550, a
        // wish of -100 is cut to -50 and the other -50 is refused.
        float lo = viewMin + viewSize - contentSize, hi = viewMin;
        // Content shorter than the view would reverse the limits, which std::clamp does not
        // permit. Both become one resting point: the top for y, the left for x.
        if (lo > hi)
            lo = hi = alignHigh ? viewMin + viewSize - contentSize : viewMin;
        return std::clamp(contentMin + wanted, lo, hi) - contentMin;
    };
    const Vec2 allowed{clampAxis(b.content.x, b.content.width, b.view.x, b.view.width, false, move.x),
                       clampAxis(b.content.y, b.content.height, b.view.y, b.view.height, true, move.y)};
    if (allowed.x != 0 || allowed.y != 0)
    {
        Node* node = content->GetNode();
        Vec3 p = node->LocalPosition();
        p.x += allowed.x;
        p.y += allowed.y;
        node->SetLocalPosition(p);
        onValueChanged.Invoke(NormalizedPosition());
    }
    return move - allowed;
}

void ScrollRect::OnBeginDrag(const PointerEventData&)
{
    // Touching the list stops a running glide, and Update stays idle until the drag ends.
    dragging_.value = true;
    velocity_.value = {};
}

void ScrollRect::OnDrag(const PointerEventData& e)
{
    RectTransform* view = View();
    Vec2 now, before;
    // Both ends of the movement are converted to the view's space, so the content follows the
    // finger at any screen scale. Local space belongs to the view because the content itself
    // moves.
    if (!view || !UILayer::ScreenToLocal(*view->GetNode(), e.position, now) ||
        !UILayer::ScreenToLocal(*view->GetNode(), e.position - e.delta, before))
        return;
    const Vec2 delta = now - before;
    const Vec2 refused = MoveContent(delta);
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0)
    {
        // Only accepted movement counts, so pulling against an edge builds up no speed.
        const Vec2 moved = delta - refused;
        const Vec2 fresh = moved / dt;
        // Smoothed, so one jittery frame does not decide the glide.
        const float k = std::min(1.0f, dt * 10);
        // A frame of 0.02 seconds moves the velocity a fifth of the way to the new value; from 0.1
        // seconds on it takes the new value whole.
        velocity_.value = velocity_.value + (fresh - velocity_.value) * k;
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&)
{
    dragging_.value = false;
    if (!inertia)
        velocity_.value = {};
}

void ScrollRect::Update()
{
    if (dragging_.value || (velocity_.value.x == 0 && velocity_.value.y == 0))
        return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0)
        return;
    // The rate is the share of speed left after one second, and the power makes it independent of
    // the frame rate: at 0.25, two half-second frames keep 0.5 each, 0.25 together.
    const float keep = std::pow(decelerationRate, dt);
    velocity_.value = velocity_.value * keep;
    const Vec2 refused = MoveContent(velocity_.value * dt);
    // Rounding leaves crumbs of a refused move; only a real edge stops the glide.
    if (std::fabs(refused.x) > 1e-3f)
        velocity_.value.x = 0;
    if (std::fabs(refused.y) > 1e-3f)
        velocity_.value.y = 0;
    // Decay alone would approach zero without reaching it, so below 1 unit per second the glide
    // ends.
    if (velocity_.value.Length() < 1)
        velocity_.value = {};
}

void ScrollRect::OnDisable()
{
    // A drag flag left set would keep Update idle after the component is enabled again.
    dragging_.value = false;
    velocity_.value = {};
}

void ScrollRect::RemapReferences(const CloneMap& map)
{
    // Both fields point at other components; one left out here would still point where it did
    // before the clone.
    map.RemapInPlace(content);
    map.RemapInPlace(viewport);
}
