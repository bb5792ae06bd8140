#pragma once
// Runs an action a number of frames, or seconds of game time, later.
#include "shell/base/SceneSingleton.h"

#include <cstdint>
#include <functional>
#include <vector>

class FrameDelay : public SceneSingleton<FrameDelay>
{
public:
    using Action = std::function<void()>;

    // After `frame` frames; 0 or less runs it at once, inside the call.
    void DelayFrameDoAction(int frame, Action action);
    // After max(0, delay) seconds of scaled game time, at the earliest in the next frame.
    void DelayDoAction(float delay, Action action);

    void Update() override;
    bool WantsUpdate() const override { return true; }
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending
    {
        int64_t dueFrame = 0;
        double dueTime = 0;
        bool byFrame = true;
        Action action;
    };
    std::vector<Pending> pending_;
};
