#pragma once
// On the UI root's scaler node: fits the reference width on screens at least as tall (for their
// width) as the reference, and the reference height on wider ones, so the reference layout is
// always whole on screen. It decides when created and again whenever the screen changes size.
#include "engine/core/Component.h"

class UIAdapter : public ComponentOf<UIAdapter>
{
public:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void Fit();
    void OnScreenSizeChanged(int width, int height);
};
