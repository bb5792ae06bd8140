#pragma once
// A dark veil over the world with one convex opening: everything but the opening is dimmed, so
// the one thing the player should tap stands out. The veil is a rectangle centred on the node;
// the opening is a polygon in the node's space.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

#include <vector>

class HoleMask : public ComponentOf<HoleMask, DrawableComponent>
{
public:
    Color color{0.0f, 0.0f, 0.0f, 0.7f};
    // Width and height of the veil in world units; large enough to cover any view of the map.
    Vec2 size{200.0f, 200.0f};
    // The opening, a convex polygon in either winding; none dims the whole rectangle.
    std::vector<Vec2> hole;

    void AppendDraws(DrawContext& context) const override;
    bool WantsUpdate() const override { return false; }

    // The dimmed area as convex quads in the node's space, the opening left out.
    std::vector<std::vector<Vec2>> VeilQuads() const;
};
