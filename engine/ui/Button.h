#pragma once
// A tappable widget: a press and release over it raise onClick, unless it is not interactable
// or the press turned into a drag. A copy carries every setting and starts released, with no
// receivers.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"
#include "engine/ui/PointerHandler.h"

class Button : public ComponentOf<Button>, public PointerHandler
{
public:
    bool interactable = true;
    // What the button and everything on it is multiplied by while it is held down.
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Event<> onClick;

    bool IsPressed() const { return pressed_.value && interactable; }
    // Raises onClick as a tap would.
    void Click();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { pressed_.value = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_.value = false; }
    void OnPointerClick(const PointerEventData&) override { Click(); }
    void OnDisable() override { pressed_.value = false; }
    bool WantsUpdate() const override { return false; }

private:
    Transient<bool> pressed_;
};
