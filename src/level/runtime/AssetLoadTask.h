#pragma once
// Reusable tasks that run one build on the main thread in the next frame and hand its result to
// whoever awaits it. Builds are deferred so that the frame that asked stays short.
#include "engine/async/Task.h"
#include "engine/timer/FrameRoutines.h"

#include <functional>

class Node;

// What both kinds of load task share: one routine at a time, completing one source.
class DeferredWork
{
public:
    // Runs `body` in the next frame (at once in the authoring tools), replacing a routine still
    // scheduled, and completes the current source with its outcome.
    void Schedule(std::function<void()> body);
    // A fresh source for the next work; its task is what the caller awaits.
    Task<> Begin();
    void StopRoutine();

private:
    void Run(const std::function<void()>& body);

    TaskCompletionSource<> tcs;
    RoutineId workRoutine = 0;
};

class AssetLoadTask
{
public:
    using Work = std::function<Node*()>;

    // Completes with the work's result; an exception thrown by the work fails the task.
    Task<Node*> LoadTransAsync(Work work);
    Task<> InnerLoadTransAsync(Work work);
    void WorkAsync(Work work);
    void Reset();

    Node* result = nullptr;

private:
    DeferredWork work_;
};

// The same without a result.
class CommonLoadTask
{
public:
    using Work = std::function<void()>;

    Task<> LoadAsync(Work work);
    Task<> InnerLoadAsync(Work work);
    void WorkAsync(Work work);
    void Reset();

private:
    DeferredWork work_;
};
