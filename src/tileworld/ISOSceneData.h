#pragma once
// A decoration sprite of a level (a scene part): the art of the upper layers, linked to the
// scene tile it stands on and shown grey or painted with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

class ISOTileData;
class SpriteBlock;
class SpriteRenderer;

class ISOSceneData : public ComponentOf<ISOSceneData>
{
public:
    ISOTileData* linkTile = nullptr;
    SpriteRenderer* defaultSp = nullptr;
    Vec2 initPos;
    float initScale = 1.0f;
    SpriteBlock* m_Spriteblock = nullptr;
    std::string SceneKey;
    bool painted = false;

    bool IsPainted() const { return painted; }

    // Adds the grey switch to the part's sprite; the grid calls it right after creating the part.
    void Init();
    void SetGray(bool gray);

    // Hidden and raised by `offsetY` until painted.
    void BeforePaint(float offsetY);
    // Shown at its painted scale; with `animate` it drops by `offsetY` into place.
    void Paint(bool animate, float offsetY);

    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }
};
