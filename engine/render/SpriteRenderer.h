#pragma once
// Draws a sprite at its node: tinted by `color`, sorted by `sortingOrder`, optionally mirrored,
// and shaded by its material (none: the default shading).
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>

class SpriteRenderer : public ComponentOf<SpriteRenderer, DrawableComponent>
{
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<const Material> sharedMaterial;

    // The quad of `sprite` under `world`, mapped to the screen; false without a sprite.
    bool BuildQuad(const Mat4& world, const ScreenMapping& mapping, DrawQuad& out) const;
    void AppendDraws(DrawContext& context) const override;
    // Whether the sprite, drawn where it is now, shows a pixel that is not transparent at a world
    // point; false when it is not drawn at all (disabled, inactive, clear or scaled to nothing).
    bool DrawsOver(Vec2 worldPoint) const;
    // Whether its pixel under a point of its node's local space is not transparent.
    bool OpaqueAtLocal(Vec2 local) const;
    bool WantsUpdate() const override { return false; }

private:
    // The grey material draws a clear sprite as the grey copy of its page.
    bool DrawsGrey() const;
};
