/*
 * Keeps load tasks for reuse, so that a finished task is reset and handed out again instead of
 * being allocated anew. The pool owns its tasks throughout: CreateTask moves one from the free
 * list to the running set, and Recycle moves it back.
 */
#pragma once
// Pools of load tasks: they grow twenty tasks at a time and never shrink.
#include "level/runtime/AssetLoadTask.h"
#include "shell/base/SceneSingleton.h"

#include <memory>
#include <unordered_set>
#include <vector>

template <typename Derived, typename TaskType>
class LoadTaskPool : public SceneSingleton<Derived>
{
public:
    // Must stay above zero, since CreateTask takes the last free task right after expanding.
    int m_freeNum = 20;

    LoadTaskPool() = default;
    // A copied pool starts with no tasks of its own.
    LoadTaskPool(const LoadTaskPool& other) : SceneSingleton<Derived>(other), m_freeNum(other.m_freeNum) {}

    void OnInit() override { ExpandFree(); }

    void ExpandFree()
    {
        for (int i = 0; i < m_freeNum; ++i)
            m_freeTasks.push_back(std::make_unique<TaskType>());
    }

    // The returned pointer does not own the task; it is given back through Recycle, not deleted.
    TaskType* CreateTask()
    {
        if (m_freeTasks.empty())
            ExpandFree();
        std::unique_ptr<TaskType> task = std::move(m_freeTasks.back());
        m_freeTasks.pop_back();
        TaskType* raw = task.get();
        runningTasks.insert(std::move(task));
        return raw;
    }

    void Recycle(TaskType* _task)
    {
        // The set is keyed by unique_ptr, so a raw pointer is found by walking it. A task that is
        // not running is ignored, so recycling twice changes nothing.
        for (auto it = runningTasks.begin(); it != runningTasks.end(); ++it)
            if (it->get() == _task)
            {
                _task->Reset();
                m_freeTasks.push_back(std::move(runningTasks.extract(it).value()));
                return;
            }
    }

    size_t FreeCount() const { return m_freeTasks.size(); }
    size_t RunningCount() const { return runningTasks.size(); }

protected:
    std::vector<std::unique_ptr<TaskType>> m_freeTasks;
    std::unordered_set<std::unique_ptr<TaskType>> runningTasks;
};

class MapLoadTaskMgr : public LoadTaskPool<MapLoadTaskMgr, AssetLoadTask>
{
};

class CommonLoadTaskMgr : public LoadTaskPool<CommonLoadTaskMgr, CommonLoadTask>
{
};
