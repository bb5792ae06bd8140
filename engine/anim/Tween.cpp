/*
 * Advance adds up time, waits out the delay, calls Begin once and turns the elapsed time into a
 * loop and a fraction of it. ApplyAt applies the loop type and the ease before the subclass's
 * Apply sets the value; the callbacks follow. Kill shares this state and can jump straight to the
 * end. Callbacks may kill the tween, so Stopped is asked again after them.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

namespace
{
// Frame deltas are floats summed in doubles; an end met within this is met.
constexpr double kTolerance = 1e-6;
} // namespace

Tween::Tween(const void* target, float duration) : target_(target), duration_(std::max(0.0f, duration)) {}

TweenPtr Tween::SetEase(Ease ease)
{
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type)
{
    // Any negative count means endless and is stored as -1; 0 becomes one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds)
{
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetRealTime(bool realTime)
{
    realTime_ = realTime;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative)
{
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetFrameRate(float framesPerSecond)
{
    frameRate_ = std::max(0.0f, framesPerSecond);
    return shared_from_this();
}

TweenPtr Tween::SetLink(Node* node)
{
    link_ = NodeLink(node);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(Callback callback)
{
    onUpdate_ = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnStepComplete(Callback callback)
{
    onStepComplete_ = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(Callback callback)
{
    onComplete_ = std::move(callback);
    return shared_from_this();
}

void Tween::Kill(bool complete)
{
    if (Stopped())
    {
        active_ = false;
        return;
    }
    // Cleared before the completion runs, so a Kill from inside that callback returns at once.
    active_ = false;
    if (!complete || loops_ < 0)
        return;
    // A tween killed during its delay has no start values yet, and Apply needs them.
    if (!started_)
    {
        started_ = true;
        Begin(relative_);
    }
    // The end is that of the last loop: a yoyo of two loops finishes back at its start value.
    // Update and step callbacks are not run on this path.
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
    int passed = 0;
    // A zero duration must not reach the divisions below. If it also loops forever, the end value
    // is set on every step and the tween never finishes.
    if (duration_ <= 0 || (loops_ > 0 && t + kTolerance >= duration_ * loops_))
    {
        finished = loops_ > 0;
        loop = std::max(0, loops_ - 1);
        passed = finished ? loops_ : loop;
    }
    else
    {
        // Counted from the true time, not the stepped one, so a frame rate does not delay the step
        // callbacks.
        passed = static_cast<int>(std::floor(t / duration_));
        // At 10 frames per second, t = 0.27 is shown as 0.2.
        const double shown = frameRate_ > 0 ? std::floor(t * frameRate_ + kTolerance) / frameRate_ : t;
        loop = static_cast<int>(std::floor(shown / duration_));
        fraction = (shown - loop * duration_) / duration_;
        // Exactly on a loop boundary the finished loop shows its end.
        if (fraction <= 0 && loop > 0)
        {
            --loop;
            fraction = 1;
        }
    }
    ApplyAt(loop, fraction);

    if (onUpdate_)
        onUpdate_();
    // A long frame can pass several loops; each gets its own callback, until one of them kills the
    // tween.
    while (completedLoops_ < passed && !Stopped())
    {
        ++completedLoops_;
        if (onStepComplete_)
            onStepComplete_();
    }
    if (!finished || Stopped())
        return;
    // The state is final before the callback runs: IsComplete is already true there, and Kill does
    // nothing.
    active_ = false;
    completed_ = true;
    if (onComplete_)
        onComplete_();
}
