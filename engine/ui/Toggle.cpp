/*
 * Keeps a mark graphic enabled or disabled to match an on/off flag that clicks flip.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/CloneMap.h"

void Toggle::SetIsOn(bool on, bool notify)
{
    if (on == isOn_)
    {
        // Reapplied without a change because the graphic may have been assigned since.
        ShowMark();
        return;
    }
    isOn_ = on;
    ShowMark();
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (interactable && IsActiveAndEnabled())
        SetIsOn(!isOn_);
}

void Toggle::ShowMark() const
{
    if (graphic)
        graphic->SetEnabled(isOn_);
}

void Toggle::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(graphic);
}
