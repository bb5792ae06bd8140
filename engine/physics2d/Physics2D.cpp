/*
 * Tests a world point against each enabled collider and sorts the hits by creation order; the
 * single-hit query takes the front of that list.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>

std::vector<PolygonCollider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint)
{
    std::vector<PolygonCollider2D*> hits;
    for (PolygonCollider2D* c : PolygonCollider2D::AllEnabled())
        if (c->OverlapPoint(worldPoint))
            hits.push_back(c);
    // Enabling order changes as nodes blink on and off; creation order does not.
    std::sort(hits.begin(), hits.end(),
              [](const PolygonCollider2D* a, const PolygonCollider2D* b)
              { return a->CreationOrder() < b->CreationOrder(); });
    return hits;
}

PolygonCollider2D* Physics2D::OverlapPoint(Vec2 worldPoint)
{
    // The scan cannot stop at its first hit, which need not be the oldest.
    std::vector<PolygonCollider2D*> hits = OverlapPointAll(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}
