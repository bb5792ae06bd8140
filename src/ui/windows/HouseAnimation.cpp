/*
 * Advances an unscaled clock in Update and derives from it both the frame shown and the height
 * above the position Play remembered.
 */
#include "ui/windows/HouseAnimation.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"

#include <cmath>
#include <numbers>

void HouseAnimation::Play()
{
    // Playing again mid-hop keeps the old base; otherwise the raised position would become the new
    // ground.
    if (!playing_)
        base_ = GetNode()->LocalPosition();
    playing_ = true;
    time_ = 0;
}

void HouseAnimation::Update()
{
    if (!playing_)
        return;
    // Loading screens run while the game's time may stand still.
    time_ += Time::unscaledDeltaTime();
    if (!frames.empty())
        if (auto* image = GetNode()->GetComponent<UIImage>())
            image->sprite = frames[static_cast<size_t>(time_ * framesPerSecond) % frames.size()];
    const float hop = hopHeight * std::abs(std::sin(std::numbers::pi_v<float> * hopsPerSecond * time_));
    GetNode()->SetLocalPosition({base_.x, base_.y + hop, base_.z});
}
