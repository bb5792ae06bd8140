/*
 * Switches a celebration effect's node on or off and starts the particle systems below it. Both
 * finish operations go through Play, which ignores an unset node.
 */
#include "tileworld/EffMgr.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"

#include <vector>

void EffMgr::PlayFinishedEff(bool active)
{
    Play(PaintedFinishedEffTrans, active);
}

void EffMgr::PlayeLayerFinishedEff(bool active)
{
    Play(PaintedLayerFinishedEffTrans, active);
}

void EffMgr::Play(Node* effect, bool active)
{
    if (!effect)
        return;
    // The state is set first because PlayParticles checks ActiveInHierarchy: under an inactive
    // parent nothing starts, even with active true.
    effect->SetActive(active);
    PlayParticles(effect);
}

void EffMgr::PlayParticles(Node* trans)
{
    if (!trans || !trans->ActiveInHierarchy())
        return;
    std::vector<ParticleSystem*> systems;
    trans->GetComponentsInChildren<ParticleSystem>(systems);
    for (ParticleSystem* system : systems)
        system->Play(true);
}

void EffMgr::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(PaintedFinishedEffTrans);
    map.RemapInPlace(PaintedLayerFinishedEffTrans);
}
