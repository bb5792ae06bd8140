#pragma once
// The two celebration effects of a level: one when a layer is painted, one when the whole picture
// is. Each is a scene node holding particle effects among its descendants.
#include "shell/base/SceneSingleton.h"

class Node;

class EffMgr : public SceneSingleton<EffMgr>
{
public:
    Node* PaintedFinishedEffTrans = nullptr;
    Node* PaintedLayerFinishedEffTrans = nullptr;

    // Sets the effect node's state, then starts its particles (none play when it is off).
    void PlayFinishedEff(bool active);
    void PlayeLayerFinishedEff(bool active);
    // Starts every particle effect on `trans` and its active descendants.
    static void PlayParticles(Node* trans);

    void TestFinish() { PlayFinishedEff(true); }
    void CloseFinish() { PlayFinishedEff(false); }
    void TestLayerFinish() { PlayeLayerFinishedEff(true); }
    void CloseLayerFinish() { PlayeLayerFinishedEff(false); }

    void RemapReferences(const CloneMap& map) override;

private:
    static void Play(Node* effect, bool active);
};
