#pragma once
// The frame loop: one clock, one scene, and the engine's systems stepped in a fixed phase
// order every frame: input, component updates, frame routines, tweens, callback timers,
// late updates, rendering, then the deferred destruction of the frame.
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <memory>
#include <typeindex>
#include <vector>

enum class FramePhase
{
    Input,
    Update,
    Routines,
    Tweens,
    Timers,
    LateUpdate,
    Render,
};

class FrameSystem
{
public:
    virtual ~FrameSystem() = default;
    virtual void OnFrame() = 0;
};

class Engine
{
public:
    // The clock must outlive the engine. The new engine becomes the current one.
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Scene& GetScene() { return *scene_; }
    TimeState& GetTime() { return time_; }
    Clock& GetClock() { return clock_; }

    // Adds a system that runs in `phase`; systems of one phase run in the order added.
    template <typename T, typename... Args>
    T& AddSystem(FramePhase phase, Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back({phase, std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <typename T>
    T* GetSystem() const
    {
        for (const auto& s : systems_)
            if (s.type == std::type_index(typeid(T)))
                return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Runs one frame.
    void Step();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    struct Entry
    {
        FramePhase phase;
        std::type_index type;
        std::unique_ptr<FrameSystem> system;
    };
    void RunPhase(FramePhase phase);

    Clock& clock_;
    TimeState time_;
    std::vector<Entry> systems_;
    // Declared last: components may still reach the systems while the scene is torn down.
    std::unique_ptr<Scene> scene_;
    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
};
