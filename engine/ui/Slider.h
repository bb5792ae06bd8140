#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (and an optional handle)
// stretched from the start to the value; pressing or dragging along it sets the value when it
// is interactable.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class Slider : public ComponentOf<Slider>, public PointerHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value, bool notify = true);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool HandlesPress() const override { return interactable; }
    bool HandlesDrag() const override { return interactable; }
    void OnPointerDown(const PointerEventData& e) override { SetFromScreen(e.position); }
    void OnDrag(const PointerEventData& e) override { SetFromScreen(e.position); }
    void OnEnable() override { UpdateVisuals(); }
    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }

private:
    void UpdateVisuals() const;
    void SetFromScreen(Vec2 screen);
    float value_ = 0;
};
