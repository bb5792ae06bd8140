/*
 * Runs step functions and completes awaitable waits from one list of entries, in the order they
 * were made. An entry with a step is a routine; one without is a wait, whose task completes once
 * when its frame or time has come. OnFrame() walks the list, passes due entries to Run(), then
 * erases finished ones and appends those made during the walk.
 */
#include "engine/timer/FrameRoutines.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace
{
// Frame deltas are floats summed in doubles; a due time met within this is met.
constexpr double kTolerance = 1e-6;
} // namespace

FrameRoutines::~FrameRoutines()
{
    // A freed coroutine may stop or start routines as it goes, so it finds the lists empty.
    auto entries = std::move(entries_);
    auto added = std::move(added_);
    entries.clear();
    added.clear();
}

FrameRoutines::Entry& FrameRoutines::Add(int64_t dueFrame)
{
    // The returned reference holds only until the next entry is added to the same list, so callers
    // fill it in at once.
    auto& list = walking_ ? added_ : entries_;
    Entry& entry = list.emplace_back();
    entry.id = nextId_++;
    entry.dueFrame = dueFrame;
    return entry;
}

RoutineId FrameRoutines::Start(Step step)
{
    if (!step)
        return 0;
    Entry& entry = Add(time_.frameCount + 1);
    entry.step = std::move(step);
    return entry.id;
}

void FrameRoutines::Stop(RoutineId id)
{
    // Only marks the entry, because a routine may stop itself while its step is still executing.
    // Waits share the id counter but have no step, so they cannot be stopped by id.
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.id == id && e.step)
                e.done = true;
}

bool FrameRoutines::IsRunning(RoutineId id) const
{
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (e.id == id && e.step)
                return !e.done;
    return false;
}

size_t FrameRoutines::Count() const
{
    auto live = [](const Entry& e) { return !e.done; };
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                               std::count_if(added_.begin(), added_.end(), live));
}

Task<> FrameRoutines::DelayFrames(int frames)
{
    if (frames <= 0)
        return Task<>::FromResult();
    // Called in frame 10 with 3, the wait is due in frame 13.
    return Add(time_.frameCount + frames).wait.GetTask();
}

Task<> FrameRoutines::DelaySeconds(float seconds, bool realTime)
{
    Entry& entry = Add(time_.frameCount + 1);
    entry.byTime = true;
    entry.realTime = realTime;
    // Negative seconds count as 0, which still waits for the next frame.
    entry.dueTime = (realTime ? time_.unscaledTime : time_.time) + std::max(0.0f, seconds);
    return entry.wait.GetTask();
}

bool FrameRoutines::IsDue(const Entry& entry) const
{
    if (time_.frameCount < entry.dueFrame)
        return false;
    if (!entry.byTime)
        return true;
    return (entry.realTime ? time_.unscaledTime : time_.time) + kTolerance >= entry.dueTime;
}

void FrameRoutines::OnFrame()
{
    if (entries_.empty())
        return;
    walking_ = true;
    // By index and re-read each time: resumed coroutines only ever append to `added_`.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].done && IsDue(entries_[i]))
            Run(entries_[i]);
    walking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
    for (Entry& entry : added_)
        entries_.push_back(std::move(entry));
    added_.clear();
}

void FrameRoutines::Run(Entry& entry)
{
    if (!entry.step)
    {
        // Marked first, so the resumed coroutine no longer finds this wait in Count().
        entry.done = true;
        // Resumes the awaiting coroutine right here, inside the routines phase.
        entry.wait.SetResult();
        return;
    }
    try
    {
        // A step that stops itself and then returns true stays stopped, as done is never cleared.
        if (!entry.step())
            entry.done = true;
    }
    catch (const std::exception& e)
    {
        entry.done = true;
        Log::Error("Frame routine failed: {0}", e.what());
    }
}

FrameRoutines& FrameRoutines::Get(Engine& engine)
{
    if (auto* routines = engine.GetSystem<FrameRoutines>())
        return *routines;
    return engine.AddSystem<FrameRoutines>(FramePhase::Routines, engine);
}
