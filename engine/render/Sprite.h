#pragma once
// A rectangle of a texture page with a pivot and a pixel density: what a sprite renderer draws.
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

class Sprite
{
public:
    // `pivot` is normalised with (0, 0) at the bottom-left of the rectangle.
    Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
           std::string name = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    PixelRect Rect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    // Size in world units and the local-space box around the pivot.
    Vec2 Size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    Vec2 BoundsMin() const { return {-pivot_.x * Size().x, -pivot_.y * Size().y}; }
    Vec2 BoundsMax() const { return BoundsMin() + Size(); }

    // The page pixel under a point in the sprite's local space; transparent outside the rectangle.
    Rgba8 PixelAtLocal(Vec2 local) const;

private:
    std::shared_ptr<const Texture> texture_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
};
