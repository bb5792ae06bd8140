/*
 * Tints a local quad, maps it to the screen and queues it in the draw list, dropping quads that
 * are transparent, off screen or outside the clip.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

Vec2 UIDrawContext::ToScreen(Vec2 local) const
{
    return mapping.Apply(world.MultiplyPoint({local.x, local.y, 0}));
}

void UIDrawContext::AddQuad(const std::shared_ptr<const Texture>& texture, const std::array<Vec2, 4>& local,
                            const std::array<Vec2, 4>& uv, Color color) const
{
    const Color tinted = color * tint;
    if (tinted.a <= 0)
        return;
    DrawQuad quad;
    for (int i = 0; i < 4; ++i)
        quad.position[i] = ToScreen(local[i]);
    if (list->IsOffScreen(quad.position))
        return;
    if (clipped)
    {
        float minX = quad.position[0].x, maxX = minX, minY = quad.position[0].y, maxY = minY;
        for (const Vec2& p : quad.position)
        {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Tests the corners' bounding box, so a rotated quad just outside may still pass. Touching
        // counts as outside: a clip at x 100 with width 50 drops a quad starting at 150.
        if (maxX <= clip.x || maxY <= clip.y || minX >= clip.x + clip.w || minY >= clip.y + clip.h)
            return;
        quad.clipped = true;
        quad.clip = clip;
    }
    quad.texture = texture;
    quad.uv = uv;
    quad.color = tinted;
    list->AddUI(order, std::move(quad));
}
