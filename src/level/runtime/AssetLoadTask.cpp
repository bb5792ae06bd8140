/*
 * Each load first takes a fresh task from Begin and then schedules the work, which completes that
 * task's source. The order matters: in the editor the work runs inside Schedule, so the source
 * must already be the new one.
 */
#include "level/runtime/AssetLoadTask.h"

#include "engine/core/Application.h"

Task<> DeferredWork::Begin()
{
    tcs = TaskCompletionSource<>();
    return tcs.GetTask();
}

void DeferredWork::Schedule(std::function<void()> body)
{
    if (Application::isEditor())
    {
        Run(body);
        return;
    }
    StopRoutine();
    // The routine captures `this`, so the object must stay alive and in place until the routine
    // has run or been stopped.
    workRoutine = FrameRoutines::Get().Start(
        [this, body = std::move(body)]
        {
            // Cleared before the body runs, so a body that schedules again does not try to stop
            // the routine it is running in.
            workRoutine = 0;
            Run(body);
            return false;
        });
}

void DeferredWork::Run(const std::function<void()>& body)
{
    try
    {
        body();
        tcs.SetResult();
    }
    catch (...)
    {
        tcs.SetException(std::current_exception());
    }
}

void DeferredWork::StopRoutine()
{
    if (workRoutine)
        FrameRoutines::Get().Stop(workRoutine);
    workRoutine = 0;
}

Task<Node*> AssetLoadTask::LoadTransAsync(Work work)
{
    // `result` is set before the source completes, so it is ready once this await returns.
    co_await InnerLoadTransAsync(std::move(work));
    co_return result;
}

Task<> AssetLoadTask::InnerLoadTransAsync(Work work)
{
    Task<> task = work_.Begin();
    WorkAsync(std::move(work));
    return task;
}

void AssetLoadTask::WorkAsync(Work work)
{
    work_.Schedule([this, work = std::move(work)] { result = work(); });
}

void AssetLoadTask::Reset()
{
    work_.StopRoutine();
    result = nullptr;
}

Task<> CommonLoadTask::LoadAsync(Work work)
{
    co_await InnerLoadAsync(std::move(work));
}

Task<> CommonLoadTask::InnerLoadAsync(Work work)
{
    Task<> task = work_.Begin();
    WorkAsync(std::move(work));
    return task;
}

void CommonLoadTask::WorkAsync(Work work)
{
    work_.Schedule(std::move(work));
}

void CommonLoadTask::Reset()
{
    work_.StopRoutine();
}
