/*
 * Steps FrameRoutines frame by frame and checks in which frame each step or wait takes effect.
 * Plain steps are functions called once per frame until they return false, throw or are stopped;
 * coroutines follow the same frames by awaiting NextFrame, WaitFrames or WaitSeconds. Results go
 * into locals of the test held by reference, so those locals have to outlive the frames that are
 * run.
 */
#include "engine/timer/FrameRoutines.h"

#include "support/EngineFixture.h"

#include <stdexcept>
#include <vector>

namespace
{
constexpr double kStep = 0.125;

using FrameRoutinesTest = EngineFixture;

// Runs up to its first await inside the call and resumes a frame later, so one number is recorded
// per frame. The vector is held by reference across the waits.
Task<> CountFrames(std::vector<int64_t>& frames, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        co_await FrameRoutines::NextFrame();
        frames.push_back(Time::frameCount());
    }
}

Task<> WaitThenMark(Task<> wait, bool& done)
{
    co_await wait;
    done = true;
}
} // namespace

TEST_F(FrameRoutinesTest, StepsRunOncePerFrameUntilTheyReturnFalse)
{
    FrameRoutines& routines = FrameRoutines::Get();
    std::vector<int64_t> a;
    std::vector<int64_t> b;
    routines.Start(
        [&]
        {
            // The third call pushes the third entry and then returns false, so a step that ends
            // still counts its last frame.
            a.push_back(Time::frameCount());
            return a.size() < 3;
        });
    RoutineId endless = routines.Start(
        [&]
        {
            b.push_back(Time::frameCount());
            return true;
        });
    Frames(5);
    EXPECT_EQ(a, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(b, (std::vector<int64_t>{1, 2, 3, 4, 5}));
    routines.Stop(endless);
    routines.Stop(endless);
    Frame();
    EXPECT_EQ(b.size(), 5u);
    EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(FrameRoutinesTest, StepsMayStopThemselvesAndStartOthers)
{
    FrameRoutines& routines = FrameRoutines::Get();
    std::vector<int64_t> started;
    RoutineId self = 0;
    self = routines.Start(
        [&]
        {
            // Stop takes effect although the step returns true afterwards.
            routines.Stop(self);
            routines.Start(
                [&]
                {
                    started.push_back(Time::frameCount());
                    return false;
                });
            return true;
        });
    Frames(3);
    EXPECT_FALSE(routines.IsRunning(self));
    // Started during frame 1, so first stepped in frame 2.
    EXPECT_EQ(started, std::vector<int64_t>{2});
}

TEST_F(FrameRoutinesTest, AFailingStepIsLoggedAndEndsOnlyItself)
{
    FrameRoutines& routines = FrameRoutines::Get();
    int good = 0;
    routines.Start([]() -> bool { throw std::runtime_error("bad step"); });
    routines.Start([&] { return ++good < 10; });
    Frames(2);
    EXPECT_TRUE(Logged("Frame routine failed: bad step"));
    EXPECT_EQ(good, 2);
}

TEST_F(FrameRoutinesTest, ALoopOfNextFrameAdvancesOneStepPerFrame)
{
    std::vector<int64_t> frames;
    // Moves the frame count to 1 first, so the walk started after it records 2, 3 and 4.
    Frame();
    Task<> walk = CountFrames(frames, 3);
    EXPECT_TRUE(frames.empty());
    Frames(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4}));
    EXPECT_TRUE(walk.IsCompleted());
}

TEST_F(FrameRoutinesTest, FrameWaits)
{
    bool zero = false;
    bool three = false;
    Task<> z = WaitThenMark(FrameRoutines::WaitFrames(0), zero);
    Task<> t = WaitThenMark(FrameRoutines::WaitFrames(3), three);
    // No wait at all: it completes inside the call.
    EXPECT_TRUE(zero);
    Frames(2);
    EXPECT_FALSE(three);
    Frame();
    EXPECT_TRUE(three);
}

TEST_F(FrameRoutinesTest, SecondWaitsCountGameOrUnscaledTime)
{
    struct Case
    {
        float seconds;
        bool realTime;
        int framesUntilDone;
    };
    // Frames of 0.125 s at a time scale of 0.5.
    const Case cases[] = {{0.25f, false, 4}, {0.25f, true, 2}, {0.0f, false, 1}, {-1.0f, false, 1}};
    for (const Case& c : cases)
    {
        Time::setTimeScale(0.5f);
        bool done = false;
        Task<> wait = WaitThenMark(FrameRoutines::WaitSeconds(c.seconds, c.realTime), done);
        int frames = 0;
        // The bound turns a wait that does not end into a failed count instead of a hang.
        while (!done && frames < 20)
        {
            Frame(kStep);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.seconds << " real " << c.realTime;
    }
}
