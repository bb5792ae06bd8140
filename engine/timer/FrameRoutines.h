#pragma once
// Work spread over frames, stepped once per frame in the routines phase: step functions that run
// every frame until they return false or are stopped, and awaitable waits for coroutines. Both
// start at the earliest in the next frame; within a frame they run in the order they were made.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <vector>

using RoutineId = uint64_t;

class FrameRoutines final : public FrameSystem
{
public:
    // Use Get(): it adds the service to its phase of `engine` once.
    explicit FrameRoutines(Engine& engine) : time_(engine.GetTime()) {}
    // Waits still pending can never complete: the coroutines awaiting them are freed.
    ~FrameRoutines() override;

    // Returns whether the routine goes on to the next frame.
    using Step = std::function<bool()>;

    RoutineId Start(Step step);
    // Stops a routine, also from inside its own step. Harmless for finished or unknown ids.
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    // Routines and waits still pending.
    size_t Count() const;

    // Completes in the routines phase `frames` frames after the current one; at once for 0 or less.
    Task<> DelayFrames(int frames);
    // Completes in the first routines phase, from the next frame on, at which `seconds` of game
    // time (or of unscaled time) have passed since the call.
    Task<> DelaySeconds(float seconds, bool realTime = false);

    void OnFrame() override;

    // The engine's routines, added to the routines phase on first use.
    static FrameRoutines& Get(Engine& engine = Engine::Current());
    static Task<> NextFrame() { return Get().DelayFrames(1); }
    static Task<> WaitFrames(int frames) { return Get().DelayFrames(frames); }
    static Task<> WaitSeconds(float seconds, bool realTime = false)
    {
        return Get().DelaySeconds(seconds, realTime);
    }

private:
    const TimeState& time_;
    struct Entry
    {
        RoutineId id = 0;
        int64_t dueFrame = 0;
        double dueTime = 0;
        bool byTime = false;
        bool realTime = false;
        bool done = false;
        Step step;
        TaskCompletionSource<> wait;
    };
    Entry& Add(int64_t dueFrame);
    bool IsDue(const Entry& entry) const;
    void Run(Entry& entry);

    std::vector<Entry> entries_;
    // Entries made while the list is walked join it after the walk.
    std::vector<Entry> added_;
    bool walking_ = false;
    RoutineId nextId_ = 1;
};
