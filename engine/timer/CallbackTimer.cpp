/*
 * Keeps a list of timers and steps each unfinished one once per frame against the engine's game or
 * unscaled clock. Add() stores an entry with its start time and returns its id as the handle;
 * Remove() only marks the entry done. OnFrame() walks the list, lets Step() run the callbacks,
 * then erases what is done and takes in what was added meanwhile. Callbacks may therefore add and
 * cancel timers freely, since the walked list does not change under them.
 */
#include "engine/timer/CallbackTimer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace
{
// Frame deltas are floats summed in doubles; a due time met within this is met.
constexpr double kTolerance = 1e-6;
} // namespace

TimerHandle CallbackTimer::Add(float duration, CompleteAction onComplete, UpdateAction onUpdate, bool looped,
                               bool useRealTime, Node* owner)
{
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    // A negative duration counts as 0, which is due at the timer's first step.
    entry->duration = std::max(0.0f, duration);
    entry->realTime = useRealTime;
    entry->start = Now(useRealTime);
    entry->addedFrame = time_.frameCount;
    entry->looped = looped;
    entry->owner = NodeLink(owner);
    entry->onComplete = std::move(onComplete);
    entry->onUpdate = std::move(onUpdate);
    TimerHandle handle{entry->id};
    (walking_ ? added_ : timers_).push_back(std::move(entry));
    return handle;
}

void CallbackTimer::Remove(TimerHandle handle)
{
    if (Entry* entry = Find(handle))
        entry->done = true;
}

bool CallbackTimer::IsRunning(TimerHandle handle) const
{
    return Find(handle) != nullptr;
}

size_t CallbackTimer::Count() const
{
    // Cancelled entries stay in the lists until the next walk ends, so they are left out here.
    auto live = [](const auto& e) { return !e->done; };
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), live) +
                               std::count_if(added_.begin(), added_.end(), live));
}

CallbackTimer::Entry* CallbackTimer::Find(TimerHandle handle) const
{
    if (!handle)
        return nullptr;
    for (const auto* list : {&timers_, &added_})
        for (const auto& e : *list)
            if (e->id == handle.id)
                return e->done ? nullptr : e.get();
    return nullptr;
}

double CallbackTimer::Now(bool realTime) const
{
    return realTime ? time_.unscaledTime : time_.time;
}

void CallbackTimer::OnFrame()
{
    if (timers_.empty())
        return;
    walking_ = true;
    const int64_t frame = time_.frameCount;
    // The frame check skips timers added earlier in this same frame, before the walk began.
    for (const auto& entry : timers_)
        if (!entry->done && entry->addedFrame < frame)
            Step(*entry);
    walking_ = false;
    // Erasing waits until the walk is over, so a callback that cancels its own timer is not
    // destroyed while it runs.
    std::erase_if(timers_, [](const auto& e) { return e->done; });
    for (auto& entry : added_)
        timers_.push_back(std::move(entry));
    added_.clear();
}

void CallbackTimer::Step(Entry& entry)
{
    if (entry.owner.IsSet() && !entry.owner.Alive())
    {
        entry.done = true;
        return;
    }
    const double elapsed = Now(entry.realTime) - entry.start;
    const bool due = elapsed + kTolerance >= entry.duration;
    try
    {
        if (entry.onUpdate)
            entry.onUpdate(static_cast<float>(std::min(elapsed, entry.duration)));
        // The update may have cancelled the timer or destroyed its owner.
        if (!due || entry.done || (entry.owner.IsSet() && !entry.owner.Alive()))
            return;
        if (entry.looped)
        {
            // Keep the rhythm, but never fire twice in one frame after a stall.
            entry.start += entry.duration;
            // With a duration of 1 and a start of 10, a frame at 11.2 moves the start to 11 and
            // the next firing stays due at 12. A frame at 12.5 would leave 1.5 seconds over, so
            // the start becomes 12.5 instead.
            if (Now(entry.realTime) - entry.start + kTolerance >= entry.duration)
                entry.start = Now(entry.realTime);
        }
        else
        {
            // Set before the completion runs, so IsRunning() is already false inside it.
            entry.done = true;
        }
        if (entry.onComplete)
            entry.onComplete();
    }
    catch (const std::exception& e)
    {
        // A throwing callback ends its timer, even a looped one, and the walk goes on with the
        // others.
        entry.done = true;
        Log::Error("Timer callback failed: {0}", e.what());
    }
}

CallbackTimer& CallbackTimer::Get(Engine& engine)
{
    if (auto* timers = engine.GetSystem<CallbackTimer>())
        return *timers;
    return engine.AddSystem<CallbackTimer>(FramePhase::Timers, engine);
}

TimerHandle CallbackTimer::Register(float duration, CompleteAction onComplete, UpdateAction onUpdate,
                                    bool looped, bool useRealTime, Node* owner)
{
    return Get().Add(duration, std::move(onComplete), std::move(onUpdate), looped, useRealTime, owner);
}

void CallbackTimer::Cancel(TimerHandle handle)
{
    // Cancelling creates neither an engine nor the service, so it does nothing when either is
    // absent.
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* timers = engine->GetSystem<CallbackTimer>())
            timers->Remove(handle);
}
