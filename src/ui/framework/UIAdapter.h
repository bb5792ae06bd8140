#pragma once
// On the UI root's scaler node: when created, fits the reference width on screens at least as
// tall (for their width) as the reference, and the reference height on wider ones.
#include "engine/core/Component.h"

class UIAdapter : public ComponentOf<UIAdapter>
{
public:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
