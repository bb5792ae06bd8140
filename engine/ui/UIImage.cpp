/*
 * Turns an image component into textured quads for the interface's draw list. AppendQuads picks
 * the shape from the image type, places its corners in the node's own rectangle and hands them to
 * the draw context with matching texture points. Those points are worked out in sprite pixels
 * counted up from the lower left, and PagePoint turns them into page pixels as the last step.
 * Without a sprite the same paths run with a null texture.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/Node.h"
#include "engine/ui/ImageGeometry.h"

#include <algorithm>

namespace
{
// Page pixels (origin top-left) of a point of the sprite given in sprite pixels from its
// lower-left corner.
Vec2 PagePoint(const Sprite* sprite, float px, float py)
{
    if (!sprite)
        return {0, 0};
    // Page y runs downwards, so the height is flipped: for a sprite at y 10 with height 16, py 0
    // gives 26 (its lower edge) and py 16 gives 10.
    const PixelRect r = sprite->Rect();
    return {static_cast<float>(r.x) + px, static_cast<float>(r.y + r.h) - py};
}

Vec2 SpriteSize(const Sprite* sprite)
{
    return sprite ? Vec2{static_cast<float>(sprite->Rect().w), static_cast<float>(sprite->Rect().h)}
                  : Vec2{1, 1};
}

// Maps unit-square quads into `r`, sampling the sprite at the same unit points.
void AddUnitQuad(const UIDrawContext& ctx, const Sprite* sprite, const std::shared_ptr<const Texture>& tex,
                 const UIRect& r, const UnitQuad& q, Color color)
{
    const Vec2 size = SpriteSize(sprite);
    std::array<Vec2, 4> local, uv;
    for (int i = 0; i < 4; ++i)
    {
        const Vec2 u = q.corners[i];
        local[i] = {r.x + u.x * r.width, r.y + u.y * r.height};
        uv[i] = PagePoint(sprite, u.x * size.x, u.y * size.y);
    }
    ctx.AddQuad(tex, local, uv, color);
}

UIRect FitAspect(const UIRect& r, Vec2 spriteSize)
{
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    // The smaller ratio makes the whole sprite fit: 16x16 in a 200x100 rectangle gets min(12.5,
    // 6.25) = 6.25, so it becomes 100x100, centred with 50 free on each side.
    const float s = std::min(r.width / spriteSize.x, r.height / spriteSize.y);
    const Vec2 size = spriteSize * s;
    const Vec2 c = r.Center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void AddSliced(const UIDrawContext& ctx, const Sprite* sprite, const std::shared_ptr<const Texture>& tex,
               const UIRect& r, const std::array<float, 4>& border, float scale, Color color)
{
    const Vec2 size = SpriteSize(sprite);
    // Borders shrink together when the rectangle is smaller than they are.
    float l = border[0] * scale, b = border[1] * scale, rr = border[2] * scale, t = border[3] * scale;
    // With 8-pixel side borders at scale 4 and a width of 48, the sum of 64 is too wide, so fx is
    // 0.75 and each side becomes 24. Testing for a positive sum keeps the divisor from being zero.
    const float fx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1.0f;
    const float fy = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1.0f;
    l *= fx, rr *= fx, b *= fy, t *= fy;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // The texture cuts use the unscaled borders, so a shrunken border still shows its full art,
    // squeezed.
    const float us[4] = {0, border[0], size.x - border[2], size.x};
    const float vs[4] = {0, border[1], size.y - border[3], size.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // Zero borders or a squeezed-out middle leave cells without area; with no borders at
            // all just the centre quad remains.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            const std::array<Vec2, 4> local{Vec2{xs[i], ys[j]}, Vec2{xs[i + 1], ys[j]},
                                            Vec2{xs[i + 1], ys[j + 1]}, Vec2{xs[i], ys[j + 1]}};
            const std::array<Vec2, 4> uv{PagePoint(sprite, us[i], vs[j]), PagePoint(sprite, us[i + 1], vs[j]),
                                         PagePoint(sprite, us[i + 1], vs[j + 1]),
                                         PagePoint(sprite, us[i], vs[j + 1])};
            ctx.AddQuad(tex, local, uv, color);
        }
}
} // namespace

void UIImage::SetNativeSize()
{
    RectTransform* rt = GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
    if (!rt || !sprite)
        return;
    // A 16x24 sprite at scale 4 gives a size delta of 64x96.
    rt->SetSizeDelta(SpriteSize(sprite.get()) * spriteScale);
}

void UIImage::AppendQuads(const UIDrawContext& ctx) const
{
    const Sprite* s = sprite.get();
    const std::shared_ptr<const Texture> none;
    const std::shared_ptr<const Texture>& tex = s ? s->GetTexture() : none;
    switch (type)
    {
    case Type::Sliced:
        AddSliced(ctx, s, tex, ctx.rect, border, spriteScale, color);
        return;
    case Type::Filled:
        if (fillMethod == FillMethod::Radial360)
        {
            for (const UnitQuad& q : ImageGeometry::RadialFill(fillOrigin, fillAmount, fillClockwise))
                AddUnitQuad(ctx, s, tex, ctx.rect, q, color);
        }
        else if (fillAmount > 0)
            AddUnitQuad(
                ctx, s, tex, ctx.rect,
                ImageGeometry::LinearFill(fillMethod == FillMethod::Horizontal, fillOrigin, fillAmount),
                color);
        return;
    case Type::Simple:
        break;
    }
    // Sliced and Filled have returned by now, so preserveAspect affects Simple images alone.
    const UIRect r = preserveAspect && s ? FitAspect(ctx.rect, SpriteSize(s)) : ctx.rect;
    AddUnitQuad(ctx, s, tex, r, {{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}}, color);
}
