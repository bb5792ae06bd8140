#pragma once
// A sprite (or a solid colour without one) drawn in the node's rectangle: stretched, nine-sliced
// with fixed borders, or filled part way (horizontally, vertically or radially) by a fill amount.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <memory>

class UIImage : public ComponentOf<UIImage, Graphic>
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360,
    };
    // Radial origins; horizontal fills use 0 = left, 1 = right, vertical 0 = bottom, 1 = top.
    enum Origin360
    {
        Bottom = 0,
        Right = 1,
        Top = 2,
        Left = 3,
    };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = Bottom;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Nine-slice borders in sprite pixels: left, bottom, right, top.
    std::array<float, 4> border{0, 0, 0, 0};
    // Interface units per sprite pixel: pixel art is shown at a whole multiple.
    float spriteScale = 4;

    // Sizes the rectangle to the sprite's pixels times spriteScale.
    void SetNativeSize();
    void AppendQuads(const UIDrawContext& context) const override;
};
