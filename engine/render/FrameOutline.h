#pragma once
// A lit frame in the world: a band of even width drawn just outside a convex polygon, with a
// softer glow band beyond it, so the framed thing reads as picked out of the dimmed map.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

#include <vector>

class FrameOutline : public ComponentOf<FrameOutline, DrawableComponent>
{
public:
    Color color{1.0f, 0.92f, 0.45f, 1.0f};
    Color glowColor{1.0f, 0.92f, 0.45f, 0.35f};
    // Band widths in world units.
    float width = 0.12f;
    float glowWidth = 0.2f;
    // The framed shape, a convex polygon in the node's space.
    std::vector<Vec2> points;

    void AppendDraws(DrawContext& context) const override;
    bool WantsUpdate() const override { return false; }

    // `points` pushed outward by `distance`, corner by corner (mitred).
    std::vector<Vec2> Offset(float distance) const;
};
