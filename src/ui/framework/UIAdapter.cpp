/*
 * Decides at creation, and again on each screen size change, whether the canvas scaler follows the
 * reference width or height, by comparing the two aspect ratios.
 */
#include "ui/framework/UIAdapter.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"

void UIAdapter::Awake()
{
    Fit();
    Application::OnScreenSizeChanged().Add(this, &UIAdapter::OnScreenSizeChanged);
}

void UIAdapter::OnDestroy()
{
    Application::OnScreenSizeChanged().Remove(this, &UIAdapter::OnScreenSizeChanged);
}

void UIAdapter::OnScreenSizeChanged(int, int)
{
    Fit();
}

void UIAdapter::Fit()
{
    CanvasScaler* scaler = GetNode()->GetComponent<CanvasScaler>();
    if (!scaler)
        return;
    const float rw = scaler->referenceResolution.x;
    const float rh = scaler->referenceResolution.y;
    const float sw = static_cast<float>(Application::screenWidth());
    const float sh = static_cast<float>(Application::screenHeight());
    if (scaler->uiScaleMode != CanvasScaler::ScaleMode::ScaleWithScreenSize ||
        scaler->screenMatchMode != CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
    {
        Log::Error("UIAdapter only support matchWidthOrHeight mode!");
        return;
    }
    Log::Info("old{0}", scaler->matchWidthOrHeight);
    // A match of 0 follows the width, 1 the height. With a 1080 by 1920 reference (1.78), a 1080
    // by 2400 screen (2.22) gives 0 and a 1536 by 2048 one (1.33) gives 1. A zero width leaves the
    // old value.
    if (sw > 0 && rw > 0)
        scaler->matchWidthOrHeight = sh / sw >= rh / rw ? 0.0f : 1.0f;
    Log::Info("new{0}", scaler->matchWidthOrHeight);
}
