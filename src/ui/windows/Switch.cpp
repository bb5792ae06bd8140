/*
 * Slides a knob between two places and shows or hides the "on" background. Awake measures both
 * places, start and end, so it has to run before InitSwitch or ClickSwitch can move the knob;
 * without its parts the switch still keeps its value in bl.
 */
#include "ui/windows/Switch.h"

#include "engine/anim/TweenService.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

void Switch::Awake()
{
    if (!Btn_Switch || !ONbg)
        return;
    rect_button = Btn_Switch->GetNode()->GetComponent<RectTransform>();
    const RectTransform* bgRect = ONbg->GetNode()->GetComponent<RectTransform>();
    if (!rect_button || !bgRect)
        return;
    // A background 100 wide with a knob 40 wide gives 50 - 20 - 4 = 26.
    end = {bgRect->Rect().width * 0.5f - rect_button->Rect().width * 0.5f - kKnobInset, 0};
    start = rect_button->AnchoredPosition();
}

void Switch::ShowOn(bool on)
{
    if (ONbg)
        ONbg->SetEnabled(on);
}

void Switch::MoveKnob(Vec2 to)
{
    if (!rect_button)
        return;
    Node* knob = rect_button->GetNode();
    RectTransform* rect = rect_button;
    // A slide still running would pull the knob against the new one. The new slide starts from
    // wherever the knob has got to, so quick clicks do not make it jump.
    TweenService::Kill(knob);
    TweenService::To(
        knob, [rect] { return Vec3(rect->AnchoredPosition()); },
        [rect](Vec3 v) {
            rect->SetAnchoredPosition({v.x, v.y});
        },
        Vec3(to), kKnobSeconds)
        ->SetLink(knob);
}

void Switch::InitSwitch(bool b)
{
    bl = b;
    ShowOn(b);
    MoveKnob(b ? end : start);
}

bool Switch::ClickSwitch()
{
    // Both calls read the old value, so bl may only be flipped after them.
    ShowOn(!bl);
    MoveKnob(bl ? start : end);
    bl = !bl;
    return bl;
}

void Switch::RemapReferences(const CloneMap& map)
{
    ONbg = map.Remap(ONbg);
    Btn_Switch = map.Remap(Btn_Switch);
    // Also remapped although Awake finds it, because MoveKnob works through this pointer and must
    // move the clone's own knob.
    rect_button = map.Remap(rect_button);
}
