/*
 * Holds a number within a range, shows it by moving the anchors of a fill and a handle, and turns
 * pointer positions back into that number. Pointer input runs from SetFromScreen through
 * SetNormalizedValue to SetValue, which stores value_, updates the anchors and then raises
 * onValueChanged.
 */
#include "engine/ui/Slider.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/ui/UILayer.h"

#include <algorithm>
#include <cmath>

void Slider::SetValue(float value, bool notify)
{
    // The ends are ordered first because std::clamp needs low <= high; a range of 10 down to 0
    // therefore works too.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers)
        v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, because the range or the rectangles may have been
    // assigned since the last call.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const
{
    // Equal ends would divide by zero. A range of 10 to 0 with value 2.5 gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() const
{
    const float t = NormalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // Replaces only the coordinate along the slider, so the anchors across it keep their layout.
    auto set = [axis](Vec2 v, float value)
    {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (fillRect)
    {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        Vec2 lo = set(fillRect->AnchorMin(), reversed ? 1 - t : 0);
        Vec2 hi = set(fillRect->AnchorMax(), reversed ? 1 : t);
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect)
    {
        const float at = reversed ? 1 - t : t;
        handleRect->SetAnchors(set(handleRect->AnchorMin(), at), set(handleRect->AnchorMax(), at));
    }
}

void Slider::SetFromScreen(Vec2 screen)
{
    Node* node = GetNode();
    RectTransform* rt = node ? node->GetComponent<RectTransform>() : nullptr;
    Vec2 local;
    if (!interactable || !rt || !UILayer::ScreenToLocal(*node, screen, local))
        return;
    const UIRect r = rt->Rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(fillRect);
    map.RemapInPlace(handleRect);
}
