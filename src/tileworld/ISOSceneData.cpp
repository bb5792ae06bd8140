/*
 * Prepares a tile for painting and reveals it. BeforePaint hides the node and shifts its sprite by
 * offsetY; Paint shows the node and, when animated, moves the sprite back. SetGray has no effect
 * until Init has found or added the SpriteBlock.
 */
#include "tileworld/ISOSceneData.h"

#include "engine/anim/TweenService.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/SpriteBlock.h"

namespace
{
constexpr float kDropSeconds = 0.2f;
}

void ISOSceneData::Init()
{
    // An existing SpriteBlock is reused, so a repeated Init does not add a second one.
    m_Spriteblock = GetNode()->GetComponent<SpriteBlock>();
    if (!m_Spriteblock)
        m_Spriteblock = GetNode()->AddComponent<SpriteBlock>();
    m_Spriteblock->Init(defaultSp);
}

void ISOSceneData::SetGray(bool gray)
{
    if (m_Spriteblock)
        SpriteBlock::SetGray(defaultSp, gray);
}

void ISOSceneData::BeforePaint(float offsetY)
{
    GetNode()->SetActive(false);
    Node* sprite = defaultSp->GetNode();
    Vec3 p = sprite->LocalPosition();
    p.y += offsetY;
    sprite->SetLocalPosition(p);
    painted = false;
}

void ISOSceneData::Paint(bool animate, float offsetY)
{
    painted = true;
    GetNode()->SetActive(true);
    GetNode()->SetLocalScale({initScale, initScale, initScale});
    if (animate)
    {
        Node* sprite = defaultSp->GetNode();
        // The target is relative to the present position: a sprite at 1 raised by 3 stands at 4
        // and drops to 4 - 3 = 1. Paint therefore needs the same offsetY as BeforePaint.
        TweenService::LocalMoveY(sprite, sprite->LocalPosition().y - offsetY, kDropSeconds);
    }
}

void ISOSceneData::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(linkTile);
    map.RemapInPlace(defaultSp);
    map.RemapInPlace(m_Spriteblock);
}
