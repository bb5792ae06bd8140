#pragma once
// The layout rectangle of a user-interface node: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta. The node's local position carries the result, so node
// tweens and anchored-position changes move the same thing; when the parent's rectangle
// changes, the anchored position is kept.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

struct UIRect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const
    {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const UIRect&) const = default;
};

class RectTransform : public ComponentOf<RectTransform>
{
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max);
    // Moving the pivot keeps the rectangle where it is, as the editors do.
    void SetPivot(Vec2 v) { pivot_ = v; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

    // The pivot's offset from the anchor reference point, in the parent's units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Edges relative to the anchors: the lower-left and upper-right insets.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Size along one axis, keeping the anchors (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the node's own space (the pivot at the origin).
    UIRect Rect() const;
    // Corners in world space, counter-clockwise from the lower-left.
    std::array<Vec3, 4> WorldCorners() const;

    // Applies the layout for a known parent rectangle; the tree walk of the interface calls it
    // top-down so that nothing is computed twice.
    UIRect Layout(const UIRect& parentRect);
    // The parent's rectangle, or an empty one at the origin when the parent has no layout.
    UIRect ParentRect() const;

    // A node made in the scene takes its place at once, so code that moves it afterwards wins.
    void Awake() override { Rect(); }
    bool WantsUpdate() const override { return false; }

private:
    Vec2 ReferencePoint(const UIRect& parentRect) const;
    void SyncReference(const UIRect& parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // Where the anchored position was last measured from; the local position follows it.
    mutable Vec2 reference_{};
    mutable bool hasReference_ = false;
    mutable Vec2 pendingAnchored_{};
};
