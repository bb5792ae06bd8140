/*
 * Decides whether a world point falls inside a collider, and keeps the list of enabled colliders
 * that point queries walk. OverlapPoint brings the point into node space, then tests the polygon,
 * or the sprite's opaque area when there are no points. OnEnable and OnDisable must stay paired,
 * since the list holds plain pointers.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace
{
std::uint64_t g_nextCreation = 1;

std::vector<PolygonCollider2D*>& EnabledList()
{
    static std::vector<PolygonCollider2D*> list;
    return list;
}

// Whether p lies on the segment a-b, with a tolerance scaled to the segment.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p)
{
    // The cross product is the distance from the line times the segment's length, so for length 10
    // the limit of 1e-4 allows a distance of 1e-5.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float len = (b - a).Length();
    if (std::abs(cross) > 1e-5f * std::max(len, 1.0f))
        return false;
    return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
           p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f;
}
} // namespace

PolygonCollider2D::PolygonCollider2D() : creationOrder_(g_nextCreation++) {}

// A copy gets its own creation number, so sorting by age never ties it with its source.
PolygonCollider2D::PolygonCollider2D(const PolygonCollider2D& other)
    : ComponentOf(other), points(other.points), offset(other.offset), isTrigger(other.isTrigger),
      creationOrder_(g_nextCreation++)
{
}

const std::vector<PolygonCollider2D*>& PolygonCollider2D::AllEnabled()
{
    return EnabledList();
}

void PolygonCollider2D::OnEnable()
{
    EnabledList().push_back(this);
}

void PolygonCollider2D::OnDisable()
{
    std::erase(EnabledList(), this);
}

bool PolygonCollider2D::PolygonContains(const std::vector<Vec2>& polygon, Vec2 p)
{
    if (polygon.size() < 3)
        return false;
    // Flips at each edge the ray crosses. Comparing both ends with the same strict > counts a
    // shared corner once and skips level edges, which would divide by zero.
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const Vec2 a = polygon[j], b = polygon[i];
        if (OnSegment(a, b, p))
            return true;
        // Even-odd crossing test on a ray toward +x.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::SpriteShapeContains(Vec2 local) const
{
    const auto* renderer = GetNode()->GetComponent<SpriteRenderer>();
    return renderer && renderer->OpaqueAtLocal(local);
}

bool PolygonCollider2D::OverlapPoint(Vec2 worldPoint) const
{
    if (!GetNode())
        return false;
    const Mat4 world = GetNode()->LocalToWorld();
    // A node scaled to nothing covers nothing; its inverse does not exist.
    if (world.m[0][0] * world.m[1][1] - world.m[1][0] * world.m[0][1] == 0)
        return false;
    // Using the node's own z puts the point in the node's plane before the inverse is applied.
    const Vec3 local3 = world.Inverse().MultiplyPoint({worldPoint.x, worldPoint.y, GetNode()->Position().z});
    const Vec2 local = Vec2{local3.x, local3.y} - offset;
    if (points.empty())
        return SpriteShapeContains(local);
    return PolygonContains(points, local);
}
