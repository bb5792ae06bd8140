/*
 * Turns anchors, pivot and size into a rectangle around the node's pivot, and keeps the node's
 * local position in step with its parent's rectangle. Setters for anchors, pivot and size only
 * store values; the node moves when the layout is next read or applied, through SyncReference.
 * Reads without a known parent rectangle climb the ancestors to compute it, while Layout takes it
 * from the caller.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"

namespace
{
Vec2 Mul(Vec2 a, Vec2 b)
{
    return {a.x * b.x, a.y * b.y};
}
} // namespace

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    anchorMin_ = min;
    anchorMax_ = max;
}

// The pivot picks a point between the two anchors. In a parent spanning -200 to 200, anchors 0 and
// 1 with pivot 0.5 give 0; with equal anchors the pivot has no effect.
Vec2 RectTransform::ReferencePoint(const UIRect& parent) const
{
    const Vec2 lo = parent.Min() + Mul(parent.Size(), anchorMin_);
    const Vec2 hi = parent.Min() + Mul(parent.Size(), anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::SyncReference(const UIRect& parentRect) const
{
    const Vec2 ref = ReferencePoint(parentRect);
    Node* node = GetNode();
    if (!node)
        return;
    Vec3 p = node->LocalPosition();
    if (!hasReference_)
    {
        // The first layout places the node from its anchored position.
        p.x = ref.x + pendingAnchored_.x;
        p.y = ref.y + pendingAnchored_.y;
        node->SetLocalPosition(p);
        hasReference_ = true;
    }
    else if (ref != reference_)
    {
        // Moving by the difference keeps the offset from the reference, including whatever a tween
        // has added to the local position. Writing an absolute position here would undo it.
        p.x += ref.x - reference_.x;
        p.y += ref.y - reference_.y;
        node->SetLocalPosition(p);
    }
    reference_ = ref;
}

UIRect RectTransform::ParentRect() const
{
    Node* node = GetNode();
    Node* parent = node ? node->Parent() : nullptr;
    if (!parent)
        return {};
    const RectTransform* rt = parent->GetComponent<RectTransform>();
    return rt ? rt->Rect() : UIRect{};
}

UIRect RectTransform::Layout(const UIRect& parentRect)
{
    SyncReference(parentRect);
    // The size delta adds to the span between the anchors: a parent 400 wide with anchors 0 and 1
    // and a delta of -20 gives 380. With equal anchors it is the whole size.
    const Vec2 size = Mul(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UIRect RectTransform::Rect() const
{
    // Reading the rectangle may move the node, as Layout brings the reference up to date first.
    return const_cast<RectTransform*>(this)->Layout(ParentRect());
}

Vec2 RectTransform::AnchoredPosition() const
{
    if (!GetNode())
        return pendingAnchored_;
    SyncReference(ParentRect());
    return GetNode()->LocalPosition().xy() - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 v)
{
    Node* node = GetNode();
    if (!node)
    {
        pendingAnchored_ = v;
        return;
    }
    if (!hasReference_)
    {
        // The value must be stored before the first sync, which places the node from it.
        pendingAnchored_ = v;
        SyncReference(ParentRect());
        return;
    }
    // Anchors or the parent may have changed since the last sync; measuring from the old reference
    // would shift the node again at the next layout.
    SyncReference(ParentRect());
    Vec3 p = node->LocalPosition();
    p.x = reference_.x + v.x;
    p.y = reference_.y + v.y;
    node->SetLocalPosition(p);
}

Vec2 RectTransform::OffsetMin() const
{
    return AnchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v)
{
    // The opposite edge stays put. With size 100, pivot 0.5 and position 0, moving the minimum
    // from -50 to -70 makes the size 120 and the position -10, so the maximum is still 50.
    const Vec2 offset = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    SetAnchoredPosition(AnchoredPosition() + Mul(offset, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v)
{
    const Vec2 offset = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    SetAnchoredPosition(AnchoredPosition() + Mul(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const UIRect parent = ParentRect();
    // Takes off what the anchors already span: for a size of 300 in a parent 400 wide with anchors
    // 0 and 1, the delta becomes -100.
    if (axis == 0)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const
{
    // Must come before the world matrix is read, since it can change the local position.
    const UIRect r = Rect();
    const Node* node = GetNode();
    const Mat4 world = node ? node->LocalToWorld() : Mat4::Identity();
    return {world.MultiplyPoint({r.x, r.y, 0}), world.MultiplyPoint({r.x + r.width, r.y, 0}),
            world.MultiplyPoint({r.x + r.width, r.y + r.height, 0}),
            world.MultiplyPoint({r.x, r.y + r.height, 0})};
}
