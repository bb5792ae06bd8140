/*
 * Ties a rectangle of a texture to a pivot and a scale, and looks up the pixel under a local
 * point.
 */
#include "engine/render/Sprite.h"

#include <cmath>

Sprite::Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), name_(std::move(name))
{
}

Rgba8 Sprite::PixelAtLocal(Vec2 local) const
{
    if (!texture_)
        return Rgba8::Clear();
    // Local y grows upward; page rows grow downward.
    const float px = local.x * pixelsPerUnit_ + pivot_.x * rect_.w;
    const float py = local.y * pixelsPerUnit_ + pivot_.y * rect_.h;
    const int col = static_cast<int>(std::floor(px));
    // Floor sends -0.3 to -1, which is rejected; a plain cast would give 0.
    const int rowFromBottom = static_cast<int>(std::floor(py));
    if (col < 0 || rowFromBottom < 0 || col >= rect_.w || rowFromBottom >= rect_.h)
        return Rgba8::Clear();
    // For a rect at y 8 of height 16, bottom row 0 is page row 23.
    return texture_->Pixels().Get(rect_.x + col, rect_.y + rect_.h - 1 - rowFromBottom);
}
