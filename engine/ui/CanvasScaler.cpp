/*
 * Computes the interface scale, using the constant factor when a reference side is not positive
 * and could not be divided by.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return scaleFactor;
    const float wRatio = static_cast<float>(screenWidth) / referenceResolution.x;
    const float hRatio = static_cast<float>(screenHeight) / referenceResolution.y;
    switch (screenMatchMode)
    {
    case ScreenMatchMode::Expand:
        return std::min(wRatio, hRatio);
    case ScreenMatchMode::Shrink:
        return std::max(wRatio, hRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space keeps a weight of 0.5 fair between halving and doubling.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 0.5 and a weight of 0.5, the logarithms 1 and -1 cancel out and the scale
    // is 1; a plain average would give 1.25.
    const float logWeighted = std::log2(wRatio) * (1 - match) + std::log2(hRatio) * match;
    return std::exp2(logWeighted);
}
