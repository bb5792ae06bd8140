#pragma once
// A polygon hit area in its node's local space. Without points it takes the shape of the node's
// sprite: the sprite's rectangle, where the sprite is not transparent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

class PolygonCollider2D : public ComponentOf<PolygonCollider2D>
{
public:
    PolygonCollider2D();
    PolygonCollider2D(const PolygonCollider2D& other);

    std::vector<Vec2> points;
    Vec2 offset;
    bool isTrigger = false;

    // Points on the outline count as inside.
    bool OverlapPoint(Vec2 worldPoint) const;
    static bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 point);

    std::uint64_t CreationOrder() const { return creationOrder_; }
    static const std::vector<PolygonCollider2D*>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    bool SpriteShapeContains(Vec2 local) const;
    std::uint64_t creationOrder_;
};
