/*
 * Runs a piece of work through a frame routine, or at once in the editor, and reports its end
 * through a completion source that the caller awaits. Both classes take the same path: the load
 * method awaits the inner one, which renews the source and starts WorkAsync, and DoWork completes
 * it. The source, the routine id and the result are shared by successive loads, so one object
 * serves one load at a time.
 */
#include "level/AssetLoadTask.h"

#include "engine/core/Application.h"

namespace
{
// Stops the task's previous routine and schedules `run` for the next frame.
RoutineId Schedule(RoutineId previous, std::function<void()> run)
{
    FrameRoutines& routines = FrameRoutines::Get();
    if (previous)
        routines.Stop(previous);
    return routines.Start(
        [run = std::move(run)]
        {
            run();
            return false;
        });
}

template <typename Source, typename Body>
void Complete(Source& tcs, Body&& body)
{
    try
    {
        // Success is reported after the body returns; whatever the body throws is passed on
        // through the source instead of leaving the frame routine.
        body();
        tcs.SetResult();
    }
    catch (...)
    {
        tcs.SetException(std::current_exception());
    }
}
} // namespace

Task<Node*> AssetLoadTask::LoadTransAsync(Work work)
{
    co_await InnerLoadTransAsync(std::move(work));
    co_return result;
}

Task<> AssetLoadTask::InnerLoadTransAsync(Work work)
{
    tcs = TaskCompletionSource<>();
    // Taken before the work starts, because in the editor the work has already finished when
    // WorkAsync returns.
    Task<> task = tcs.GetTask();
    WorkAsync(std::move(work));
    return task;
}

void AssetLoadTask::WorkAsync(Work work)
{
    if (Application::isEditor())
    {
        DoWork(work);
        return;
    }
    workRoutine = Schedule(workRoutine,
                           [this, work = std::move(work)]
                           {
                               // Cleared before the work runs, so that work which starts another
                               // load here does not stop the routine it is running in.
                               workRoutine = 0;
                               DoWork(work);
                           });
}

void AssetLoadTask::DoWork(const Work& work)
{
    Complete(tcs, [&] { result = work(); });
}

void AssetLoadTask::Reset()
{
    if (workRoutine)
        FrameRoutines::Get().Stop(workRoutine);
    workRoutine = 0;
    // Only the pointer is dropped; the node is not destroyed here.
    result = nullptr;
}

Task<> CommonLoadTask::LoadAsync(Work work)
{
    co_await InnerLoadAsync(std::move(work));
}

Task<> CommonLoadTask::InnerLoadAsync(Work work)
{
    tcs = TaskCompletionSource<>();
    Task<> task = tcs.GetTask();
    WorkAsync(std::move(work));
    return task;
}

void CommonLoadTask::WorkAsync(Work work)
{
    if (Application::isEditor())
    {
        DoWork(work);
        return;
    }
    workRoutine = Schedule(workRoutine,
                           [this, work = std::move(work)]
                           {
                               workRoutine = 0;
                               DoWork(work);
                           });
}

void CommonLoadTask::DoWork(const Work& work)
{
    Complete(tcs, work);
}

void CommonLoadTask::Reset()
{
    if (workRoutine)
        FrameRoutines::Get().Stop(workRoutine);
    workRoutine = 0;
}
