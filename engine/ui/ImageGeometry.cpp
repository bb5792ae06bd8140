/*
 * Computes fill shapes for an image as quads in the unit square, either one bar or a fan of
 * triangles around the centre. The functions are pure: the amount is clamped to 0..1 and the
 * result depends on the arguments alone.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
// Casts a ray from the centre and scales it until its longer component is 0.5, which puts it on
// the border: 0 degrees gives (1, 0.5) and 45 gives (1, 1). The clamp removes rounding past the
// edge.
Vec2 BoundaryPoint(float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {std::clamp(0.5f + dx * k, 0.0f, 1.0f), std::clamp(0.5f + dy * k, 0.0f, 1.0f)};
}

float Wrap360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
} // namespace

UnitQuad ImageGeometry::LinearFill(bool horizontal, int origin, float amount)
{
    const float t = std::clamp(amount, 0.0f, 1.0f);
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (horizontal)
        (origin == 1 ? x0 : x1) = origin == 1 ? 1 - t : t;
    else
        (origin == 1 ? y0 : y1) = origin == 1 ? 1 - t : t;
    return {{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}};
}

std::vector<UnitQuad> ImageGeometry::RadialFill(int origin, float amount, bool clockwise)
{
    const float t = std::clamp(amount, 0.0f, 1.0f);
    if (t <= 0)
        return {};
    static constexpr float kStart[] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = t * 360.0f;

    // The pie's edge: the start point, the square's corners it passes, the end point.
    std::vector<std::pair<float, float>> stops{{0.0f, start}};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
    {
        // Distance from the start in the direction of travel. From the bottom (-90)
        // counter-clockwise, the corner at 315 lies 45 degrees on, so a quarter fill passes that
        // one alone.
        const float off = Wrap360(dir > 0 ? corner - start : start - corner);
        if (off > 0 && off < sweep)
            stops.push_back({off, corner});
    }
    std::sort(stops.begin() + 1, stops.end());
    stops.push_back({sweep, start + dir * sweep});

    std::vector<Vec2> edge;
    for (const auto& [off, degrees] : stops)
        edge.push_back(BoundaryPoint(degrees));
    const Vec2 centre{0.5f, 0.5f};
    std::vector<UnitQuad> quads;
    for (size_t i = 0; i + 1 < edge.size(); i += 2)
    {
        // With an even number of points the last quad repeats its end point, and its second
        // triangle has no area.
        const Vec2 c = i + 2 < edge.size() ? edge[i + 2] : edge[i + 1];
        quads.push_back({{centre, edge[i], edge[i + 1], c}});
    }
    return quads;
}
