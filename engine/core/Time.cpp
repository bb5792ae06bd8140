/*
 * Turns monotonic clock readings into the frame times that the static Time accessors read from the
 * current engine. Begin must run before the first Advance, or the first delta is measured from
 * zero.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

void TimeState::Begin(double monotonicNow)
{
    startMonotonic = lastMonotonic = monotonicNow;
}

void TimeState::Advance(double monotonicNow)
{
    double raw = std::max(0.0, monotonicNow - lastMonotonic);
    lastMonotonic = monotonicNow;
    // The clamp comes before scaling: with the default maximum, a 2 s stall at scale 0.5 gives 1/3
    // unscaled and 1/6 scaled. Only realtimeSinceStartup keeps the full 2 s.
    unscaledDeltaTime = static_cast<float>(std::min(raw, static_cast<double>(maximumDeltaTime)));
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    realtimeSinceStartup = monotonicNow - startMonotonic;
    ++frameCount;
}

float Time::deltaTime()
{
    return Engine::Current().GetTime().deltaTime;
}
float Time::unscaledDeltaTime()
{
    return Engine::Current().GetTime().unscaledDeltaTime;
}
float Time::time()
{
    return static_cast<float>(Engine::Current().GetTime().time);
}
float Time::unscaledTime()
{
    return static_cast<float>(Engine::Current().GetTime().unscaledTime);
}
double Time::realtimeSinceStartup()
{
    return Engine::Current().GetTime().realtimeSinceStartup;
}
int64_t Time::frameCount()
{
    return Engine::Current().GetTime().frameCount;
}
float Time::timeScale()
{
    return Engine::Current().GetTime().timeScale;
}
void Time::setTimeScale(float scale)
{
    Engine::Current().GetTime().timeScale = scale < 0 ? 0 : scale;
}
