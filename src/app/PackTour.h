#pragma once
// Plays every pack of the catalogue in listing order, one pack bot after the other, for
// `--autoplay-pack all`. Told to go round, it starts over once the last pack is finished: back on
// the pack list it deletes the level records of every pack, as the game's maintenance does, so
// the bots have the whole catalogue to paint again. It runs until the run ends.
#include "engine/core/Component.h"
#include "engine/timer/NodeLink.h"

#include <cstddef>
#include <functional>
#include <vector>

class PackAutoplay;

class PackTour : public ComponentOf<PackTour>
{
public:
    // Puts a tour on its own node of the current scene.
    static PackTour* Create(bool goRound);

    bool goRound = false;
    // Called on the pack list after each round over the catalogue, with the round's number from 1.
    std::function<void(int round)> onRoundDone;

    int RoundsDone() const { return rounds_; }
    // A pack bot gave up or the catalogue offered nothing to play. A bot (or its painter) that
    // gives up ends the run in the same frame, before the tour's next update could see it, so its
    // verdict is read here too.
    bool Failed() const;

    void Update() override;

private:
    bool ReadCatalogue();
    void StartPack();
    void FinishRound();
    void ClearProgress();
    PackAutoplay* Bot() const;

    std::vector<int> packs_;
    size_t next_ = 0;
    NodeLink botNode_;
    int rounds_ = 0;
    bool failed_ = false;
};
