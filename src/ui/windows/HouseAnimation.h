#pragma once
// The loading house's animation: it flips through its frames and hops on the spot while
// playing; stopping freezes it where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

class Sprite;

class HouseAnimation : public ComponentOf<HouseAnimation>
{
public:
    std::vector<std::shared_ptr<const Sprite>> frames;
    float framesPerSecond = 4;
    // Interface units.
    float hopHeight = 24;
    float hopsPerSecond = 2;

    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
    Vec3 base_{};
};
