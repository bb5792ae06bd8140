#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

Tween::Tween(const void* target, float duration) : target_(target), duration_(std::max(0.0f, duration)) {}

Tween* Tween::SetEase(Ease ease)
{
    ease_ = ease;
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType type)
{
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return this;
}

Tween* Tween::SetDelay(float seconds)
{
    delay_ = std::max(0.0f, seconds);
    return this;
}

Tween* Tween::SetRealTime(bool realTime)
{
    realTime_ = realTime;
    return this;
}

Tween* Tween::SetRelative(bool relative)
{
    relative_ = relative;
    return this;
}

Tween* Tween::SetLink(Node* node)
{
    link_ = NodeLink(node);
    return this;
}

Tween* Tween::OnUpdate(Callback callback)
{
    onUpdate_ = std::move(callback);
    return this;
}

Tween* Tween::OnStepComplete(Callback callback)
{
    onStepComplete_ = std::move(callback);
    return this;
}

Tween* Tween::OnComplete(Callback callback)
{
    onComplete_ = std::move(callback);
    return this;
}

void Tween::Kill(bool complete)
{
    if (Stopped())
    {
        active_ = false;
        return;
    }
    active_ = false;
    if (!complete || loops_ < 0)
        return;
    if (!started_)
    {
        started_ = true;
        Begin(relative_);
    }
    ApplyAt(loops_ - 1, 1);
    completedLoops_ = loops_;
    completed_ = true;
    if (onComplete_)
        onComplete_();
}

void Tween::ApplyAt(int loop, double fraction)
{
    float f = static_cast<float>(fraction);
    switch (loopType_)
    {
    case LoopType::Restart:
        Apply(Easing::Evaluate(ease_, f), 0);
        break;
    case LoopType::Yoyo:
        // A backward loop replays the forward one in reverse time.
        Apply(Easing::Evaluate(ease_, loop % 2 == 0 ? f : 1 - f), 0);
        break;
    case LoopType::Incremental:
        Apply(Easing::Evaluate(ease_, f), loop);
        break;
    }
}

void Tween::Advance(double deltaSeconds)
{
    if (Stopped())
    {
        active_ = false;
        return;
    }
    elapsed_ += deltaSeconds;
    const double t = elapsed_ - delay_;
    if (t < 0)
        return;
    if (!started_)
    {
        started_ = true;
        Begin(relative_);
    }
    bool finished = false;
    int loop = 0;
    double fraction = 1;
    if (duration_ <= 0 || (loops_ > 0 && t >= duration_ * loops_))
    {
        finished = loops_ > 0;
        loop = std::max(0, loops_ - 1);
    }
    else
    {
        loop = static_cast<int>(std::floor(t / duration_));
        fraction = (t - loop * duration_) / duration_;
    }
    ApplyAt(loop, fraction);
    const int passed = finished ? loops_ : loop;

    if (onUpdate_)
        onUpdate_();
    while (completedLoops_ < passed && !Stopped())
    {
        ++completedLoops_;
        if (onStepComplete_)
            onStepComplete_();
    }
    if (!finished || Stopped())
        return;
    active_ = false;
    completed_ = true;
    if (onComplete_)
        onComplete_();
}
