#pragma once
// The quads of an image in a unit square (0..1 on both axes, y up) and the matching sprite
// coordinates, so that each fill shape is computed once and mapped to any rectangle.
#include "engine/core/Math.h"

#include <array>
#include <vector>

struct UnitQuad
{
    // Counter-clockwise corners in the unit square; the sprite is sampled at the same points.
    std::array<Vec2, 4> corners;
};

namespace ImageGeometry
{
// A bar filled from one side: horizontal (origin 0 left, 1 right) or vertical (0 bottom, 1 top).
UnitQuad LinearFill(bool horizontal, int origin, float amount);
// A pie of `amount` turns from the origin side (0 bottom, 1 right, 2 top, 3 left), as a fan
// around the centre, two triangles per quad.
std::vector<UnitQuad> RadialFill(int origin, float amount, bool clockwise);
} // namespace ImageGeometry
