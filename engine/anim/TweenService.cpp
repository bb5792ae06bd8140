/*
 * Makes tweens, holds them and steps them once per frame. The static factories wrap a getter and a
 * setter in a tween and hand it to Add, which files it in tweens_, or in added_ while OnFrame is
 * walking tweens_. Killing only clears a tween's active flag; OnFrame drops the inactive ones
 * after its walk and then takes in the added ones. Tweens made for a node are linked to it, so
 * they stop before touching a destroyed node.
 */
#include "engine/anim/TweenService.h"

#include "engine/anim/ValueTween.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <exception>

namespace
{
// Shared by the node tweens and the To overloads. Only node tweens pass a link; without one,
// nothing but Kill or the end stops the tween.
template <typename T>
TweenPtr MakeValue(const void* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                   float duration, Node* link)
{
    auto tween = std::make_shared<ValueTween<T>>(target, std::move(getter), std::move(setter), end, duration);
    if (link)
        tween->SetLink(link);
    return TweenService::Get().Add(tween);
}

// A tween of a missing node: it never runs, but its handle still chains.
TweenPtr Inert()
{
    auto tween = std::make_shared<ValueTween<float>>(
        nullptr, [] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
    // Killed and never given to the service, so callbacks set on it later do not run, not even
    // through Kill(true).
    tween->Kill();
    return tween;
}

template <typename T>
TweenPtr NodeTween(Node* node, std::function<T()> getter, std::function<void(T)> setter, T end,
                   float duration)
{
    // The getter and setter hold the raw node pointer, so a null node must be turned away before a
    // tween could call them.
    if (!node)
        return Inert();
    return MakeValue<T>(node, std::move(getter), std::move(setter), end, duration, node);
}

Vec3 ParentEuler(const Node* node)
{
    return node->Parent() ? node->Parent()->EulerAngles() : Vec3{};
}
} // namespace

// Overwrites the ease with the service's default, so SetEase has to come after Add, as it does
// when chained on a factory's result.
TweenPtr TweenService::Add(TweenPtr tween)
{
    tween->ease_ = defaultEase;
    // OnFrame compares this with the current frame, so a tween made earlier in the same frame
    // waits for the next one.
    tween->createdFrame_ = time_.frameCount;
    (walking_ ? added_ : tweens_).push_back(tween);
    return tween;
}

std::vector<TweenPtr> TweenService::Matching(const void* target) const
{
    std::vector<TweenPtr> found;
    // Tweens may be made with a null target, but they cannot be found or killed through it.
    if (!target)
        return found;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->IsActive() && t->Target() == target)
                found.push_back(t);
    return found;
}

int TweenService::KillTarget(const void* target, bool complete)
{
    // Over a copy: completions may start or kill other tweens.
    std::vector<TweenPtr> found = Matching(target);
    // Killed tweens stay in their list until OnFrame removes them, so this also works from a
    // callback during the walk.
    for (const auto& t : found)
        t->Kill(complete);
    return static_cast<int>(found.size());
}

size_t TweenService::Count() const
{
    auto live = [](const TweenPtr& t) { return t->IsActive(); };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                               std::count_if(added_.begin(), added_.end(), live));
}

size_t TweenService::Count(const void* target) const
{
    return Matching(target).size();
}

void TweenService::OnFrame()
{
    if (tweens_.empty())
        return;
    walking_ = true;
    for (const auto& tween : tweens_)
    {
        // A tween killed by another one's callback earlier in this walk is skipped here.
        if (!tween->active_ || tween->createdFrame_ >= time_.frameCount)
            continue;
        try
        {
            tween->Advance(tween->realTime_ ? time_.unscaledDeltaTime : time_.deltaTime);
        }
        catch (const std::exception& e)
        {
            // A tween whose step throws is stopped and dropped; the remaining ones still get their
            // step this frame.
            tween->active_ = false;
            Log::Error("Tween callback failed: {0}", e.what());
        }
    }
    walking_ = false;
    // Removal waits until the walk is over, as erasing or appending during it would invalidate the
    // loop's iterators.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_; });
    for (auto& tween : added_)
        tweens_.push_back(std::move(tween));
    added_.clear();
}

TweenService& TweenService::Get(Engine& engine)
{
    // The first call adds the service to the engine; later calls find the same one.
    if (auto* service = engine.GetSystem<TweenService>())
        return *service;
    return engine.AddSystem<TweenService>(FramePhase::Tweens, engine);
}

TweenPtr TweenService::Move(Node* node, Vec3 end, float duration)
{
    return NodeTween<Vec3>(
        node, [node] { return node->Position(); }, [node](Vec3 p) { node->SetPosition(p); }, end, duration);
}

TweenPtr TweenService::LocalMove(Node* node, Vec3 end, float duration)
{
    return NodeTween<Vec3>(
        node, [node] { return node->LocalPosition(); }, [node](Vec3 p) { node->SetLocalPosition(p); }, end,
        duration);
}

TweenPtr TweenService::LocalMoveX(Node* node, float end, float duration)
{
    return NodeTween<float>(
        node, [node] { return node->LocalPosition().x; },
        [node](float x)
        {
            // Y and z are read afresh on each write, so a LocalMoveY on the same node can run
            // alongside without either undoing the other.
            Vec3 p = node->LocalPosition();
            node->SetLocalPosition({x, p.y, p.z});
        },
        end, duration);
}

TweenPtr TweenService::LocalMoveY(Node* node, float end, float duration)
{
    return NodeTween<float>(
        node, [node] { return node->LocalPosition().y; },
        [node](float y)
        {
            Vec3 p = node->LocalPosition();
            node->SetLocalPosition({p.x, y, p.z});
        },
        end, duration);
}

TweenPtr TweenService::Scale(Node* node, Vec3 end, float duration)
{
    return NodeTween<Vec3>(
        node, [node] { return node->LocalScale(); }, [node](Vec3 s) { node->SetLocalScale(s); }, end,
        duration);
}

TweenPtr TweenService::Scale(Node* node, float end, float duration)
{
    return Scale(node, Vec3{end, end, end}, duration);
}

// Reads world angles but writes local ones, subtracting the parent's angles at every step: a value
// of 90 about z under a parent at 30 is written as 60.
TweenPtr TweenService::Rotate(Node* node, Vec3 end, float duration)
{
    return NodeTween<Vec3>(
        node, [node] { return node->EulerAngles(); },
        [node](Vec3 e) { node->SetLocalEulerAngles(e - ParentEuler(node)); }, end, duration);
}

TweenPtr TweenService::LocalRotate(Node* node, Vec3 end, float duration)
{
    return NodeTween<Vec3>(
        node, [node] { return node->LocalEulerAngles(); }, [node](Vec3 e) { node->SetLocalEulerAngles(e); },
        end, duration);
}

TweenPtr TweenService::Path(Node* node, std::vector<Vec3> points, float duration, PathSpace space)
{
    // PathTween reads and writes the node itself, so it bypasses MakeValue and repeats the null
    // check and the link here.
    if (!node)
        return Inert();
    auto tween = std::make_shared<PathTween>(node, std::move(points), duration, space);
    tween->SetLink(node);
    return Get().Add(tween);
}

// The target serves as the key for Kill and Count and is not linked. Whatever the getter and
// setter capture must outlive the tween, unless the caller kills it or uses SetLink.
TweenPtr TweenService::To(const void* target, std::function<float()> getter,
                          std::function<void(float)> setter, float end, float duration)
{
    return MakeValue<float>(target, std::move(getter), std::move(setter), end, duration, nullptr);
}

TweenPtr TweenService::To(const void* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          Vec3 end, float duration)
{
    return MakeValue<Vec3>(target, std::move(getter), std::move(setter), end, duration, nullptr);
}

TweenPtr TweenService::To(const void* target, std::function<Color()> getter,
                          std::function<void(Color)> setter, Color end, float duration)
{
    return MakeValue<Color>(target, std::move(getter), std::move(setter), end, duration, nullptr);
}

// Unlike the factories, this does not create the service: with no engine or no service there is
// nothing to kill, and the result is 0.
int TweenService::Kill(const void* target, bool complete)
{
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* service = engine->GetSystem<TweenService>())
            return service->KillTarget(target, complete);
    return 0;
}
