#pragma once
// The grey switch of a sprite: every sprite with a SpriteBlock shares one grey material, which
// draws a renderer of colour (0, 0, 0, 0) grey and a white one in its own colours.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

class SpriteRenderer;

class SpriteBlock : public ComponentOf<SpriteBlock>
{
public:
    static constexpr const char* kShaderName = "Game/SpriteBlock";
    static std::shared_ptr<const Material> sharedBlockMat;

    // Gives `sp` the shared material, in colour.
    void Init(SpriteRenderer* sp);
    static void SetGray(SpriteRenderer* sp, bool gray);
    bool WantsUpdate() const override { return false; }
};
