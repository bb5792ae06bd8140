#pragma once
// Runs every tween of the engine in the tweens phase, and makes the common ones: node moves,
// scales, rotations and paths, and tweens of any float, vector or colour through a getter and a
// setter (renderers and images build their fades on those). Tweens are found and killed by
// their target: the node for node tweens, the given key for the others.
#include "engine/anim/PathTween.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <vector>

class TweenService final : public FrameSystem
{
public:
    // Use Get(): it adds the service to its phase of `engine` once.
    explicit TweenService(Engine& engine) : time_(engine.GetTime()) {}

    // Starts `tween` in the next frame with the default easing, unless one is set afterwards.
    TweenPtr Add(TweenPtr tween);
    // Kills every active tween of `target`; returns how many there were.
    int KillTarget(const void* target, bool complete = false);
    size_t Count() const;
    size_t Count(const void* target) const;

    void OnFrame() override;

    // The easing of tweens that set none.
    Ease defaultEase = Ease::OutQuad;

    // The engine's tween service, added to the tweens phase on first use.
    static TweenService& Get(Engine& engine = Engine::Current());

    static TweenPtr Move(Node* node, Vec3 end, float duration);
    static TweenPtr LocalMove(Node* node, Vec3 end, float duration);
    static TweenPtr LocalMoveX(Node* node, float end, float duration);
    static TweenPtr LocalMoveY(Node* node, float end, float duration);
    static TweenPtr Scale(Node* node, Vec3 end, float duration);
    static TweenPtr Scale(Node* node, float end, float duration);
    // Euler angles in degrees, world or local; each axis moves by plain interpolation, so 0 to 360
    // is one full turn.
    static TweenPtr Rotate(Node* node, Vec3 end, float duration);
    static TweenPtr LocalRotate(Node* node, Vec3 end, float duration);
    static TweenPtr Path(Node* node, std::vector<Vec3> points, float duration,
                         PathSpace space = PathSpace::World);

    static TweenPtr To(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration);
    static TweenPtr To(const void* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       Vec3 end, float duration);
    static TweenPtr To(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color end, float duration);

    static int Kill(const void* target, bool complete = false);

private:
    const TimeState& time_;
    std::vector<TweenPtr> Matching(const void* target) const;

    std::vector<TweenPtr> tweens_;
    // Tweens made while the list is walked join it after the walk.
    std::vector<TweenPtr> added_;
    bool walking_ = false;
};
