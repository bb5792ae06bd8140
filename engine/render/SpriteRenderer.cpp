/*
 * Turns a sprite into a textured screen quad and answers whether the sprite covers a point.
 * AppendDraws takes the node's world matrix from the draw context, has BuildQuad make the quad,
 * drops it if it is invisible or off screen, and queues the rest with a sort key. DrawsOver goes
 * the other way, from a world point back to a page pixel. Both paths must treat mirroring and the
 * grey look alike, or hits would no longer match the picture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"

#include <utility>

bool SpriteRenderer::BuildQuad(const Mat4& world, const ScreenMapping& mapping, DrawQuad& out) const
{
    if (!sprite || !sprite->GetTexture())
        return false;
    Vec2 lo = sprite->BoundsMin();
    // Negating and swapping the two edges keeps lo below hi. A sprite 4 units wide with pivot x
    // 0.25 spans -1 to 3, and flipped it spans -3 to 1.
    Vec2 hi = sprite->BoundsMax();
    // Mirroring happens around the pivot, which is the node's origin.
    if (flipX)
        lo.x = -std::exchange(hi.x, -lo.x);
    if (flipY)
        lo.y = -std::exchange(hi.y, -lo.y);
    const Vec3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    for (int i = 0; i < 4; ++i)
        out.position[i] = mapping.Apply(world.MultiplyPoint(corners[i]));

    const PixelRect r = sprite->Rect();
    // The corners stay in left-to-right, bottom-to-top order even when flipped, so the mirroring
    // of the picture itself comes from swapping the texture edges. Page rows run downwards, hence
    // the bottom corners take the larger v.
    float u0 = static_cast<float>(r.x), u1 = static_cast<float>(r.x + r.w);
    float vTop = static_cast<float>(r.y), vBottom = static_cast<float>(r.y + r.h);
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(vTop, vBottom);
    out.uv = {Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u1, vTop}, Vec2{u0, vTop}};

    const bool grey = DrawsGrey();
    out.texture = grey ? sprite->GetTexture()->GreyCopy() : sprite->GetTexture();
    // A grey draw happens only when `color` is clear, so passing that colour on would make the
    // quad invisible.
    out.color = grey ? Color::White() : color;
    out.clipped = false;
    return true;
}

void SpriteRenderer::AppendDraws(DrawContext& context) const
{
    const Mat4& world = context.WorldMatrix(GetNode());
    DrawQuad quad;
    // The alpha tested is the quad's, not the component's, because a grey draw has a clear `color`
    // but a white quad.
    if (!BuildQuad(world, context.Mapping(), quad) || quad.color.a <= 0)
        return;
    DrawList& list = context.List();
    if (list.IsOffScreen(quad.position))
        return;
    const SortingGroup* group = Group();
    const float y = world.m[3][1];
    list.AddWorld(std::move(quad), SortKey(y, group ? context.WorldY(group->GetNode()) : y));
}

bool SpriteRenderer::DrawsGrey() const
{
    return sharedMaterial && sharedMaterial->GetShading() == Material::Shading::Grey &&
           color == Color::Clear();
}

// Undoes the mirroring by negating the coordinate, since the sprite's pixels are looked up
// unflipped.
bool SpriteRenderer::OpaqueAtLocal(Vec2 local) const
{
    if (!sprite)
        return false;
    Vec2 p = local;
    if (flipX)
        p.x = -p.x;
    if (flipY)
        p.y = -p.y;
    return sprite->PixelAtLocal(p).a > 0;
}

bool SpriteRenderer::DrawsOver(Vec2 worldPoint) const
{
    if (!sprite || !IsActiveAndEnabled())
        return false;
    const bool grey = DrawsGrey();
    if (color.a <= 0 && !grey)
        return false;
    const Mat4 world = GetNode()->LocalToWorld();
    // A node scaled to nothing covers nothing; its inverse does not exist.
    if (world.m[0][0] * world.m[1][1] - world.m[1][0] * world.m[0][1] == 0)
        return false;
    const Vec3 local = world.Inverse().MultiplyPoint({worldPoint.x, worldPoint.y, GetNode()->Position().z});
    return OpaqueAtLocal({local.x, local.y});
}
