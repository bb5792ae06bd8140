/*
 * Queues actions with the frame or game time they wait for, and Update runs those that are due.
 * Each leaves the queue before it runs, so it runs once.
 */
#include "shell/base/FrameDelay.h"

#include "engine/core/Time.h"

#include <algorithm>

void FrameDelay::DelayFrameDoAction(int frame, Action action)
{
    if (!action)
        return;
    if (frame <= 0)
    {
        action();
        return;
    }
    pending_.push_back({Engine::Current().GetTime().frameCount + frame, 0, true, std::move(action)});
}

void FrameDelay::DelayDoAction(float delay, Action action)
{
    if (!action)
        return;
    const TimeState& time = Engine::Current().GetTime();
    // Both conditions must hold: queued at frame 100 and time 10.0 with delay 0.5, it waits for
    // frame 101 and time 10.5.
    pending_.push_back({time.frameCount + 1, time.time + std::max(0.0f, delay), false, std::move(action)});
}

void FrameDelay::Update()
{
    if (pending_.empty())
        return;
    const TimeState& time = Engine::Current().GetTime();
    // Take the due actions out first: an action may queue more.
    std::vector<Action> due;
    std::erase_if(pending_,
                  [&](Pending& p)
                  {
                      bool ready = time.frameCount >= p.dueFrame && (p.byFrame || time.time >= p.dueTime);
                      if (ready)
                          due.push_back(std::move(p.action));
                      return ready;
                  });
    // What an action queues here waits for a later Update, since the due list is already fixed.
    for (auto& action : due)
        action();
}
