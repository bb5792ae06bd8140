#pragma once
// Point queries against the enabled 2D hit areas of the running scene.
#include "engine/core/Math.h"

#include <vector>

class PolygonCollider2D;

class Physics2D
{
public:
    // Every enabled hit area in an active node that contains the point, oldest first.
    static std::vector<PolygonCollider2D*> OverlapPointAll(Vec2 worldPoint);
    // The oldest such hit area, or none.
    static PolygonCollider2D* OverlapPoint(Vec2 worldPoint);
};
