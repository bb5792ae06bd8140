#pragma once
// The game's millisecond timer service: awaitable waits completed from the per-frame update
// in due-time order. A 1 ms wait resumes at the next frame, which paces the boot one step per
// frame.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "shell/base/SceneSingleton.h"

#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

class ETTimer : public SceneSingleton<ETTimer>
{
public:
    struct Timer
    {
        int64_t Id = 0;
        int64_t Time = 0;
        TaskCompletionSource<> tcs;
    };

    Task<> WaitAsync(int64_t time);
    Task<> WaitAsync(int64_t time, const CancellationToken& cancellationToken);
    Task<> WaitTillAsync(int64_t tillTime);
    Task<> WaitTillAsync(int64_t tillTime, const CancellationToken& cancellationToken);
    // Forgets a pending wait: its task never completes, and the routine awaiting it is freed.
    void Remove(int64_t id);

    void Update() override;
    bool WantsUpdate() const override { return true; }

    // Milliseconds since 1970-01-01 00:00 UTC on the engine's clock.
    static int64_t Now();
    size_t PendingCount() const { return timers.size(); }

private:
    Task<> Add(int64_t dueTime, const CancellationToken* cancellationToken);

    std::unordered_map<int64_t, Timer> timers;
    std::map<int64_t, std::vector<int64_t>> timeId;
    std::deque<int64_t> timeOutTime;
    std::deque<int64_t> timeOutTimerIds;
    int64_t minTime = 0;
};
