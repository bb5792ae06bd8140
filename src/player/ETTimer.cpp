/*
 * Keeps each wait in two maps: timers holds the task source by id, timeId lists the ids by due
 * time. Update moves due ids out of timeId and completes their sources, skipping ids that Remove
 * has already taken from timers.
 */
#include "player/ETTimer.h"

#include "player/IdGenerater.h"

int64_t ETTimer::Now()
{
    return Engine::Current().GetClock().UtcMillis();
}

Task<> ETTimer::Add(int64_t dueTime, const CancellationToken* cancellationToken)
{
    Timer timer;
    timer.Id = IdGenerater::GenerateId();
    timer.Time = dueTime;
    Task<> task = timer.tcs.GetTask();
    int64_t id = timer.Id;
    timers[id] = std::move(timer);
    timeId[dueTime].push_back(id);
    if (dueTime < minTime)
        minTime = dueTime;
    // Registered once the timer is stored, so Remove can find it; after the timer has fired, the
    // id is gone and Remove just returns.
    if (cancellationToken)
        cancellationToken->Register([this, id] { Remove(id); });
    return task;
}

Task<> ETTimer::WaitAsync(int64_t time)
{
    return Add(Now() + time, nullptr);
}

Task<> ETTimer::WaitAsync(int64_t time, const CancellationToken& cancellationToken)
{
    return Add(Now() + time, &cancellationToken);
}

Task<> ETTimer::WaitTillAsync(int64_t tillTime)
{
    return Add(tillTime, nullptr);
}

Task<> ETTimer::WaitTillAsync(int64_t tillTime, const CancellationToken& cancellationToken)
{
    return Add(tillTime, &cancellationToken);
}

void ETTimer::Remove(int64_t id)
{
    auto it = timers.find(id);
    if (it == timers.end())
        return;
    // Dropping the source frees the routine waiting on it; it goes after the map is consistent.
    TaskCompletionSource<> forgotten = std::move(it->second.tcs);
    timers.erase(it);
}

void ETTimer::Update()
{
    if (timeId.empty())
        return;
    int64_t now = Now();
    // minTime is never later than the earliest due time; when it is too early, the only cost is a
    // needless scan.
    if (now < minTime)
        return;
    // Due times are only collected here, because erasing from timeId would invalidate the running
    // iteration.
    for (const auto& [due, ids] : timeId)
    {
        if (due > now)
        {
            minTime = due;
            break;
        }
        timeOutTime.push_back(due);
    }
    while (!timeOutTime.empty())
    {
        int64_t due = timeOutTime.front();
        timeOutTime.pop_front();
        auto it = timeId.find(due);
        for (int64_t id : it->second)
            timeOutTimerIds.push_back(id);
        timeId.erase(it);
    }
    while (!timeOutTimerIds.empty())
    {
        int64_t id = timeOutTimerIds.front();
        timeOutTimerIds.pop_front();
        auto it = timers.find(id);
        if (it == timers.end())
            continue;
        // The entry is erased before the waiter resumes, since the resumed code may add or remove
        // timers itself.
        TaskCompletionSource<> tcs = it->second.tcs;
        timers.erase(it);
        // Resumes the waiter now; a wait it adds lands in the schedule for a later update.
        tcs.SetResult();
    }
}
