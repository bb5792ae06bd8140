#pragma once
// A reusable task that runs one build on the main thread in the next frame and hands its result
// to whoever awaits it. Builds are deferred so that the frame that asked stays short.
#include "engine/async/Task.h"
#include "engine/timer/FrameRoutines.h"

#include <functional>

class Node;

class AssetLoadTask
{
public:
    using Work = std::function<Node*()>;

    // Runs `work` in the next frame (at once in the authoring tools) and completes with its
    // result; an exception thrown by the work fails the task.
    Task<Node*> LoadTransAsync(Work work);
    Task<> InnerLoadTransAsync(Work work);
    void WorkAsync(Work work);
    void Reset();

    Node* result = nullptr;

private:
    void DoWork(const Work& work);

    TaskCompletionSource<> tcs;
    RoutineId workRoutine = 0;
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
    void DoWork(const Work& work);

    TaskCompletionSource<> tcs;
    RoutineId workRoutine = 0;
};
