/*
 * Lets many renderers share one material by carrying the grey state in each renderer's colour.
 */
#include "tileworld/SpriteBlock.h"

#include "engine/render/SpriteRenderer.h"

std::shared_ptr<const Material> SpriteBlock::sharedBlockMat;

void SpriteBlock::Init(SpriteRenderer* sp)
{
    if (!sharedBlockMat)
        sharedBlockMat = std::make_shared<const Material>(kShaderName, Material::Shading::Grey);
    if (!sp)
        return;
    sp->sharedMaterial = sharedBlockMat;
    SetGray(sp, false);
}

// Overwrites the whole colour, so an earlier tint is lost.
void SpriteBlock::SetGray(SpriteRenderer* sp, bool gray)
{
    if (sp)
        sp->color = gray ? Color::Clear() : Color::White();
}
