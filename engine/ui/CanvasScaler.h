#pragma once
// How a root layer scales the interface to the screen: a constant factor, or a reference
// resolution fitted to the screen by a weight between its width (0) and its height (1), or the
// whole reference kept on screen (expand) or filling it (shrink).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CanvasScaler : public ComponentOf<CanvasScaler>
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight,
        Expand,
        Shrink,
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    // Screen pixels per interface unit.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    bool WantsUpdate() const override { return false; }
};
