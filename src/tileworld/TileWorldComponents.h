#pragma once
// Makes the tile world's components known to prefab files: ISOTileData, ISOSceneData,
// SpriteBlock, TileResMgr, EffMgr and BGCtr, plus the engine's SpriteRenderer,
// PolygonCollider2D and ParticleSystem when nothing registered those yet.
//
// Fields, all optional. Sprites are named in the component's "atlas" (by default "MapAtlas/Tile").
//   SpriteRenderer     atlas, sprite, color [r,g,b,a], sortingOrder, layer, flipX, flipY
//   PolygonCollider2D  points [[x,y],...] (none: the sprite's shape), offset [x,y], isTrigger
//   ParticleSystem     duration, looping, playOnAwake, useUnscaledTime, simulateInWorldSpace,
//                      maxParticles, startLifetime/startSpeed/startSize [min,max], startColor,
//                      startColor2, gravityModifier, rateOverTime, bursts [{time,count}],
//                      direction, spread, radius, colorOverLifetime [{time,color}],
//                      sizeOverLifetime [{time,size}], atlas, sprite, randomSeed, sortingOrder,
//                      deathEmitter (node path), deathEmitCount
//   ISOTileData        type, number, TileKey, num1Point, num1Point2, num2Point; node paths
//                      defaultSp, colorSp, number1Sp, number2Sp, m_collider
//   ISOSceneData       initScale; node path defaultSp
//   TileResMgr         atlas, NumberSprite [sprite names] (index = digit), groundTileObj (prefab
//                      name), TileObjs [prefab names]; each template is copied into the manager
//   EffMgr             node paths PaintedFinishedEffTrans, PaintedLayerFinishedEffTrans
//   BGCtr              node paths playDecorate, mapDecorate
#include "engine/resources/ComponentRegistry.h"

class TileWorldComponents
{
public:
    static void Register(ComponentRegistry& registry = ComponentRegistry::Shared());
};
