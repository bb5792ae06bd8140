#pragma once
// An on/off switch: a knob that slides between its off place (where it was laid out) and 4
// units inside the right edge of the "on" background, which is drawn only while the switch is on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RectTransform;
class UIImage;

class Switch : public ComponentOf<Switch>
{
public:
    static constexpr float kKnobSeconds = 0.2f;
    static constexpr float kKnobInset = 4;

    UIImage* ONbg = nullptr;
    UIImage* Btn_Switch = nullptr;
    RectTransform* rect_button = nullptr;
    Vec2 start{};
    Vec2 end{};
    bool bl = true;

    void InitSwitch(bool b);
    // Flips the switch; gives the new value.
    bool ClickSwitch();
    bool GetBool() const { return bl; }

    void Awake() override;
    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }

private:
    void MoveKnob(Vec2 to);
    void ShowOn(bool on);
};
