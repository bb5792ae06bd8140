/*
 * Dims everything around one opening by cutting the veil rectangle into quads and queuing them for
 * drawing. AppendDraws asks VeilQuads for the pieces in node space, takes their corners through
 * the node's world matrix and the context's mapping, and skips quads that are off screen.
 * VeilQuads shoots rays from the opening's centre, and RayToPolygon and RayToBox find where each
 * ray leaves the opening and the rectangle. The pieces are worked out again on each call, so a
 * changed size or hole needs no further step.
 */
#include "tutorial/HoleMask.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
struct Ray
{
    float angle = 0;
    Vec2 inner;
    Vec2 outer;
};

float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Distance along `dir` from `from` to the first crossing of the polygon's boundary.
float RayToPolygon(Vec2 from, Vec2 dir, const std::vector<Vec2>& poly)
{
    // Solves from + t * dir = a + u * edge with cross products. From (0, 0) along (1, 0), the edge
    // (2, -1) to (2, 1) gives denom 2, t = 4 / 2 = 2 and u = 1 / 2: a hit halfway along the edge.
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < poly.size(); ++i)
    {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vec2 edge = b - a;
        const float denom = Cross(dir, edge);
        if (std::fabs(denom) < 1e-9f)
            continue;
        const float t = Cross(a - from, edge) / denom;
        const float u = Cross(a - from, dir) / denom;
        // The slack on u keeps a ray aimed exactly at a corner from slipping, through rounding,
        // between the two edges that meet there.
        if (t >= 0 && u >= -1e-5f && u <= 1 + 1e-5f)
            best = std::min(best, t);
    }
    return best == std::numeric_limits<float>::max() ? 0.0f : best;
}

// Distance along `dir` from `from` (inside the box) to the box's edge.
float RayToBox(Vec2 from, Vec2 dir, Vec2 lo, Vec2 hi)
{
    float t = std::numeric_limits<float>::max();
    if (dir.x > 1e-9f)
        t = std::min(t, (hi.x - from.x) / dir.x);
    if (dir.x < -1e-9f)
        t = std::min(t, (lo.x - from.x) / dir.x);
    if (dir.y > 1e-9f)
        t = std::min(t, (hi.y - from.y) / dir.y);
    if (dir.y < -1e-9f)
        t = std::min(t, (lo.y - from.y) / dir.y);
    return t;
}
} // namespace

std::vector<std::vector<Vec2>> HoleMask::VeilQuads() const
{
    const Vec2 lo{-size.x * 0.5f, -size.y * 0.5f}, hi{size.x * 0.5f, size.y * 0.5f};
    if (hole.size() < 3)
        return {{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}};
    Vec2 centre;
    for (Vec2 p : hole)
        centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(hole.size()));

    // Rays from the opening's centre through every corner of the opening and of the veil cut the
    // ring between them into pieces that are each bounded by one edge of each: convex quads.
    std::vector<Ray> rays;
    auto add = [&](Vec2 through)
    {
        Vec2 dir = through - centre;
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        if (len < 1e-6f)
            return;
        dir = dir * (1.0f / len);
        rays.push_back({std::atan2(dir.y, dir.x), centre + dir * RayToPolygon(centre, dir, hole),
                        centre + dir * RayToBox(centre, dir, lo, hi)});
    };
    for (Vec2 p : hole)
        add(p);
    for (Vec2 corner : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}})
        add(corner);
    // Two rays next to each other by angle bound one piece; unsorted, the quads would overlap. The
    // modulo below pairs the last ray with the first and closes the ring.
    std::sort(rays.begin(), rays.end(), [](const Ray& a, const Ray& b) { return a.angle < b.angle; });

    std::vector<std::vector<Vec2>> quads;
    for (size_t i = 0; i < rays.size(); ++i)
    {
        const Ray& a = rays[i];
        const Ray& b = rays[(i + 1) % rays.size()];
        quads.push_back({a.inner, b.inner, b.outer, a.outer});
    }
    return quads;
}

void HoleMask::AppendDraws(DrawContext& context) const
{
    if (color.a <= 0)
        return;
    const Mat4& world = context.WorldMatrix(GetNode());
    DrawList& list = context.List();
    for (const std::vector<Vec2>& q : VeilQuads())
    {
        DrawQuad quad;
        quad.color = color;
        for (size_t i = 0; i < 4; ++i)
            quad.position[i] = context.Mapping().Apply(world.MultiplyPoint(Vec3{q[i].x, q[i].y, 0.0f}));
        if (!list.IsOffScreen(quad.position))
            list.AddWorld(std::move(quad), sortingOrder, world.m[3][1], CreationOrder());
    }
}
