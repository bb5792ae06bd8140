#pragma once
// Timers of a duration in seconds with an optional per-frame update and a completion action,
// counted in game time or in unscaled time, optionally owned by a node. Stepped once per frame
// in the timers phase; timers added during a frame start counting from that frame and get their
// first update in the next one.
#include "engine/core/Engine.h"
#include "engine/timer/NodeLink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TimerHandle
{
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

class CallbackTimer final : public FrameSystem
{
public:
    // Use Get(): it adds the service to its phase of `engine` once.
    explicit CallbackTimer(Engine& engine) : time_(engine.GetTime()) {}

    using CompleteAction = std::function<void()>;
    // Receives the seconds elapsed since the start, never more than the duration.
    using UpdateAction = std::function<void(float elapsed)>;

    TimerHandle Add(float duration, CompleteAction onComplete, UpdateAction onUpdate = {},
                    bool looped = false, bool useRealTime = false, Node* owner = nullptr);
    // Stops the timer; neither action runs again. Harmless for finished or unknown handles.
    void Remove(TimerHandle handle);
    bool IsRunning(TimerHandle handle) const;
    size_t Count() const;

    void OnFrame() override;

    // The engine's timer service, added to the timers phase on first use.
    static CallbackTimer& Get(Engine& engine = Engine::Current());
    static TimerHandle Register(float duration, CompleteAction onComplete, UpdateAction onUpdate = {},
                                bool looped = false, bool useRealTime = false, Node* owner = nullptr);
    static void Cancel(TimerHandle handle);

private:
    const TimeState& time_;
    struct Entry
    {
        uint64_t id = 0;
        double duration = 0;
        double start = 0;
        int64_t addedFrame = 0;
        bool looped = false;
        bool realTime = false;
        bool done = false;
        NodeLink owner;
        CompleteAction onComplete;
        UpdateAction onUpdate;
    };
    double Now(bool realTime) const;
    void Step(Entry& entry);
    Entry* Find(TimerHandle handle) const;

    std::vector<std::unique_ptr<Entry>> timers_;
    // Timers added while the list is walked join it after the walk.
    std::vector<std::unique_ptr<Entry>> added_;
    bool walking_ = false;
    uint64_t nextId_ = 1;
};
