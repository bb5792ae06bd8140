#pragma once
// Frame time of the running engine: scaled and unscaled deltas, frame count, time since start.
#include <cstdint>

class Time
{
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

// The numbers behind Time, owned by the engine and advanced once per frame.
struct TimeState
{
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double startMonotonic = 0;
    double lastMonotonic = 0;
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    // Long stalls (loading, a debugger) are clamped so that tweens do not jump.
    float maximumDeltaTime = 1.0f / 3.0f;

    void Begin(double monotonicNow);
    void Advance(double monotonicNow);
};
