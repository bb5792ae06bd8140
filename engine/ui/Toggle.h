#pragma once
// An on/off widget: a tap flips it; its mark graphic is drawn only while it is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

class Toggle : public ComponentOf<Toggle>, public PointerHandler
{
public:
    bool interactable = true;
    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged only when the value changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    bool HandlesPress() const override { return true; }
    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override { ShowMark(); }
    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }

private:
    void ShowMark() const;
    bool isOn_ = true;
};
