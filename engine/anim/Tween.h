#pragma once
// One running tween and its fluent settings. The service owns it and steps it once per frame,
// from the frame after it was made; a caller may keep the shared handle to kill it later, which
// is harmless once the tween has ended. Tweens are always made shared (the settings hand back
// the same handle, so they chain). Start values are taken when the tween starts (after its
// delay), so tweens chained from callbacks begin where the previous one left off.
#include "engine/anim/Easing.h"
#include "engine/timer/NodeLink.h"

#include <cstdint>
#include <functional>
#include <memory>

class Node;

enum class LoopType
{
    // Every loop plays from the start again.
    Restart,
    // Loops alternate forward and backward.
    Yoyo,
    // Every loop continues from where the previous one ended.
    Incremental,
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween>
{
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    // `loops` passes in all; -1 loops forever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the first loop starts.
    TweenPtr SetDelay(float seconds);
    // Counts unscaled time, so the tween runs on while the game's time scale is 0.
    TweenPtr SetRealTime(bool realTime = true);
    // The end value is an offset from the start value.
    TweenPtr SetRelative(bool relative = true);
    // Shows the value in steps of 1 / `framesPerSecond` of the tween's own time, as a slow idle
    // animation may: the picture then changes, and a window presents a new frame, only that
    // often. Loops, callbacks and the end keep their timing. 0 shows every frame.
    TweenPtr SetFrameRate(float framesPerSecond);
    // The rate of endless idle animations (a bobbing hint, a rocking button).
    static constexpr float kIdleFramesPerSecond = 10;
    // Stops the tween silently once `node` is destroyed. Node tweens are linked to their node.
    TweenPtr SetLink(Node* node);
    // After each step, with the new value set.
    TweenPtr OnUpdate(Callback callback);
    // After each finished loop.
    TweenPtr OnStepComplete(Callback callback);
    // Once, when the last loop ends or the tween is killed with completion.
    TweenPtr OnComplete(Callback callback);

    // Stops the tween; with `complete` it first jumps to its end and runs the completion.
    // A tween that loops forever has no end and is only stopped.
    void Kill(bool complete = false);
    bool IsActive() const { return active_; }
    bool IsComplete() const { return completed_; }
    const void* Target() const { return target_; }
    float Duration() const { return static_cast<float>(duration_); }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }

protected:
    Tween(const void* target, float duration);
    // Takes the start values; with `relative` the end is an offset from them.
    virtual void Begin(bool relative) = 0;
    // Sets the value for eased progress `eased` of loop `loop` (used by incremental loops).
    virtual void Apply(float eased, int loop) = 0;

private:
    friend class TweenService;

    void Advance(double deltaSeconds);
    void ApplyAt(int loop, double fraction);
    bool Stopped() const { return !active_ || (link_.IsSet() && !link_.Alive()); }

    const void* target_;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;
    double frameRate_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    int64_t createdFrame_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool realTime_ = false;
    bool relative_ = false;
    bool started_ = false;
    bool active_ = true;
    bool completed_ = false;
    NodeLink link_;
    Callback onUpdate_;
    Callback onStepComplete_;
    Callback onComplete_;
};
