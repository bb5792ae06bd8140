/*
 * Draws two bands of quads around a polygon, one against its edge and a glow beyond it. Both bands
 * lie between rings made by pushing the corners outward, and each side of a ring gives one quad,
 * mapped from the node's space through the world to the screen.
 */
#include "engine/render/FrameOutline.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <cmath>

namespace
{
Vec2 Normalised(Vec2 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A repeated corner gives a zero direction instead of a division by zero; the mitre then
    // follows the other edge's normal alone.
    return len < 1e-9f ? Vec2{} : v * (1.0f / len);
}

float SignedArea(const std::vector<Vec2>& poly)
{
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i)
    {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // Sums cross products of neighbouring corners, so the sign tells the winding: the unit
        // square (0,0), (1,0), (1,1), (0,1) gives +1.
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}
} // namespace

std::vector<Vec2> FrameOutline::Offset(float distance) const
{
    const size_t n = points.size();
    if (n < 3)
        return points;
    // Outward normals point right of each edge for a clockwise polygon, left for the other way.
    const float side = SignedArea(points) > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        const Vec2 e1 = Normalised(cur - prev), e2 = Normalised(next - cur);
        const Vec2 n1{e1.y * side, -e1.x * side}, n2{e2.y * side, -e2.x * side};
        const float k = 1.0f + n1.x * n2.x + n1.y * n2.y;
        // Dividing by k moves both edges by the full distance: normals (0,-1) and (1,0) give k 1
        // and mitre (1,-1). When the path doubles back, k nears 0 and the mitre would shoot off,
        // so one normal stands in.
        const Vec2 miter = k < 1e-3f ? n1 : (n1 + n2) * (1.0f / k);
        out.push_back(cur + miter * distance);
    }
    return out;
}

void FrameOutline::AppendDraws(DrawContext& context) const
{
    if (points.size() < 3)
        return;
    const Mat4& world = context.WorldMatrix(GetNode());
    DrawList& list = context.List();
    auto band = [&](const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, Color c)
    {
        if (c.a <= 0)
            return;
        for (size_t i = 0; i < inner.size(); ++i)
        {
            const size_t j = (i + 1) % inner.size();
            DrawQuad quad;
            quad.color = c;
            // The corners run around the quad, as the renderer splits it along the diagonal from 0
            // to 2.
            const Vec2 corners[4] = {inner[i], inner[j], outer[j], outer[i]};
            for (size_t k = 0; k < 4; ++k)
                quad.position[k] =
                    context.Mapping().Apply(world.MultiplyPoint(Vec3{corners[k].x, corners[k].y, 0.0f}));
            if (!list.IsOffScreen(quad.position))
                list.AddWorld(std::move(quad), sortingOrder, world.m[3][1], CreationOrder());
        }
    };
    // This ring is the outer side of one band and the inner side of the next, so the two meet
    // exactly.
    const std::vector<Vec2> edge = Offset(width);
    band(points, edge, color);
    band(edge, Offset(width + glowWidth), glowColor);
}
