#pragma once
// A scroll list: its content moves inside a viewport, dragged by the pointer and gliding on
// with inertia after release, always kept covering the viewport. The position is also a
// normalised value per axis (horizontal 0 = left edge, 1 = right edge; vertical 0 = bottom,
// 1 = top) that can be set or tweened. The viewport carries a Mask to clip the content.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transient.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler
{
public:
    RectTransform* content = nullptr;
    // None: the scroll rect's own rectangle.
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    Event<Vec2> onValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Interface units per second in the viewport's space.
    Vec2 Velocity() const { return velocity_.value; }
    void StopMovement() { velocity_.value = {}; }
    bool IsDragging() const { return dragging_.value; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Bounds
    {
        UIRect view;
        UIRect content;
    };
    bool Measure(Bounds& out) const;
    // Moves the content by `delta` (viewport units) and keeps it covering the viewport; gives the
    // part of the move that was refused at an edge.
    Vec2 MoveContent(Vec2 delta);
    RectTransform* View() const;

    // A copy of a list in motion stands still.
    Transient<Vec2> velocity_;
    Transient<bool> dragging_;
};
