/*
 * Runs timers through simulated frames and checks the exact sequence of their callbacks. A helper
 * registers timers that append labelled lines to one shared list, so the order between timers is
 * checked along with counts and elapsed times. Registration happens between frames or inside a
 * callback, and nothing is expected until the next frame advances the clock. The cases cover
 * completion, cancelling, loops, time scale, owner nodes and callbacks that throw.
 */
#include "engine/timer/CallbackTimer.h"

#include "engine/core/Node.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Frames of an eighth of a second keep every sum of deltas exact.
constexpr double kStep = 0.125;

class CallbackTimerTest : public EngineFixture
{
protected:
    TimerHandle Record(const std::string& name, float duration, bool looped = false, bool realTime = false,
                       Node* owner = nullptr)
    {
        // The name is captured by value because the callbacks outlive this call. The elapsed time
        // is cut to five characters and not rounded, so 0.0625 shows as "0.062".
        return CallbackTimer::Register(
            duration, [this, name] { events.push_back(name + " done"); },
            [this, name](float e) { events.push_back(name + " " + std::to_string(e).substr(0, 5)); }, looped,
            realTime, owner);
    }
    std::vector<std::string> events;
};
} // namespace

TEST_F(CallbackTimerTest, UpdatesEachFrameThenCompletesOnceInOrder)
{
    TimerHandle slow = Record("slow", 0.375f);
    TimerHandle fast = Record("fast", 0.25f);
    // Counting starts in the frame of registration; the first update comes in the next one.
    EXPECT_TRUE(events.empty());
    Frames(4, kStep);
    // Within a frame the timers run in the order they were registered, and a timer's last update
    // comes before its completion. The fourth frame adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"slow 0.125", "fast 0.125", "slow 0.250", "fast 0.250",
                                                "fast done", "slow 0.375", "slow done"}));
    EXPECT_FALSE(CallbackTimer::Get().IsRunning(slow));
    EXPECT_FALSE(CallbackTimer::Get().IsRunning(fast));
    EXPECT_EQ(CallbackTimer::Get().Count(), 0u);
}

TEST_F(CallbackTimerTest, ElapsedIsCappedAtTheDurationAfterAStall)
{
    Record("t", 0.25f);
    Frame(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"t 0.250", "t done"}));
}

TEST_F(CallbackTimerTest, CancelStopsBothActionsAndIsHarmlessTwice)
{
    TimerHandle a = Record("a", 0.25f);
    Record("b", 0.25f);
    Frame(kStep);
    CallbackTimer::Cancel(a);
    CallbackTimer::Cancel(a);
    Frames(3, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"a 0.125", "b 0.125", "b 0.250", "b done"}));
    // Cancelling finished, unknown and empty handles changes nothing.
    CallbackTimer::Cancel(a);
    CallbackTimer::Cancel(TimerHandle{});
    CallbackTimer::Cancel(TimerHandle{999});
    EXPECT_EQ(CallbackTimer::Get().Count(), 0u);
}

TEST_F(CallbackTimerTest, CallbacksMayCancelAndRegisterTimers)
{
    TimerHandle later;
    TimerHandle self;
    // `self` is captured by reference, since the handle exists only after Register returns; the
    // callback reads it a frame later.
    self = CallbackTimer::Register(
        1.0f, [&] { events.push_back("self done"); },
        [&](float)
        {
            events.push_back("self update");
            CallbackTimer::Cancel(self);
        });
    CallbackTimer::Register(0.125f,
                            [&]
                            {
                                events.push_back("first done");
                                CallbackTimer::Cancel(later);
                                Record("new", 0.125f);
                            });
    // Registered after the timer that cancels it. Both are due in the same frame, and the cancel
    // arrives before this one's turn.
    later = Record("later", 0.125f);

    Frame(kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"self update", "first done"}));
    Frame(kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"self update", "first done", "new 0.125", "new done"}));
}

TEST_F(CallbackTimerTest, RealTimeIgnoresTheTimeScale)
{
    Time::setTimeScale(0.5f);
    Record("game", 0.25f);
    Record("real", 0.25f, false, true);
    // At scale 0.5 a frame of 0.125 gives the game timer 0.0625 and the real-time one 0.125, so
    // after two frames the first is half way and the second is done.
    Frames(2, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"game 0.062", "real 0.125", "game 0.125", "real 0.250",
                                                "real done"}));
    Time::setTimeScale(0);
    Frames(10, kStep);
    EXPECT_EQ(events.back(), "game 0.125");
    Time::setTimeScale(1);
    Frame(kStep);
    EXPECT_EQ(events.back(), "game done");
}

TEST_F(CallbackTimerTest, LoopedTimerCompletesEveryPeriodUntilCancelled)
{
    int completions = 0;
    TimerHandle loop = CallbackTimer::Register(
        0.25f, [&] { ++completions; }, {}, true);
    // Eight frames of 0.125 make 1 second, which is four periods of 0.25.
    Frames(8, kStep);
    EXPECT_EQ(completions, 4);
    // A long stall fires once, not once per missed period.
    Frame(0.3);
    EXPECT_EQ(completions, 5);
    EXPECT_TRUE(CallbackTimer::Get().IsRunning(loop));
    CallbackTimer::Cancel(loop);
    Frames(4, kStep);
    EXPECT_EQ(completions, 5);
}

TEST_F(CallbackTimerTest, OwnedTimerStopsSilentlyWithItsNode)
{
    for (bool immediate : {false, true})
    {
        events.clear();
        Node* owner = engine.GetScene().CreateNode("Owner");
        Record("owned", 0.5f, false, false, owner);
        Frame(kStep);
        if (immediate)
            DestroyImmediate(owner);
        else
            Destroy(owner);
        // One frame has passed of the four that 0.5 seconds need, so six more would bring a
        // completion if the timer were still alive.
        Frames(6, kStep);
        EXPECT_EQ(events, std::vector<std::string>{"owned 0.125"}) << immediate;
        EXPECT_EQ(CallbackTimer::Get().Count(), 0u);
    }
}

TEST_F(CallbackTimerTest, OwnerDestroyedByItsOwnUpdateGetsNoCompletion)
{
    Node* owner = engine.GetScene().CreateNode("Owner");
    bool completed = false;
    // The duration ends in the same frame as the first update, so the owner's end has to be
    // noticed between the update and the completion.
    CallbackTimer::Register(
        0.125f, [&] { completed = true; }, [&](float) { DestroyImmediate(owner); }, false, false, owner);
    Frames(2, kStep);
    EXPECT_FALSE(completed);
}

TEST_F(CallbackTimerTest, AFailingCallbackIsLoggedAndOthersRunOn)
{
    // Registered first, so the other timer shows that the frame goes on after the exception.
    CallbackTimer::Register(0.125f, [] { throw std::runtime_error("broken"); });
    Record("fine", 0.125f);
    Frame(kStep);
    EXPECT_TRUE(Logged("Timer callback failed: broken"));
    EXPECT_EQ(events.back(), "fine done");
}
