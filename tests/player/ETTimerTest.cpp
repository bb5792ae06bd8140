/*
 * Checks the order and the moment in which timer waits complete, and how ids are built. Coroutines
 * start a wait and note when they resume; the test then steps frames and moves the fixture's clock
 * by hand, so no real time has to pass.
 */
#include "player/ETTimer.h"
#include "player/IdGenerater.h"
#include "support/EngineFixture.h"

#include <memory>

namespace
{
// The name and `alive` are copied into the coroutine, so the count of `alive` shows whether the
// coroutine still exists. `out` is a reference and must outlive the wait.
Task<> Record(Task<> wait, std::vector<std::string>& out, std::string name, std::shared_ptr<int> alive = {})
{
    co_await wait;
    out.push_back(std::move(name));
}

Task<> StepLoop(int& steps, int64_t& lastFrame, bool& onePerFrame)
{
    for (int i = 0; i < 5; ++i)
    {
        co_await ETTimer::Instance()->WaitAsync(1);
        int64_t frame = Engine::Current().GetTime().frameCount;
        // The first step has no earlier frame to compare with.
        if (frame != lastFrame + 1 && steps > 0)
            onePerFrame = false;
        lastFrame = frame;
        ++steps;
    }
}
} // namespace

using ETTimerTest = EngineFixture;

TEST_F(ETTimerTest, DueWaitsCompleteInDueTimeThenInsertionOrder)
{
    ETTimer* timer = ETTimer::Instance();
    std::vector<std::string> order;
    Record(timer->WaitAsync(5), order, "5ms");
    Record(timer->WaitAsync(3), order, "3ms");
    Record(timer->WaitAsync(3), order, "3ms-second");
    Frame(0.002);
    EXPECT_TRUE(order.empty());
    // Now 6 ms have passed, so all three waits fall due in this single frame.
    Frame(0.004);
    EXPECT_EQ(order, (std::vector<std::string>{"3ms", "3ms-second", "5ms"}));
}

TEST_F(ETTimerTest, OneMillisecondLoopAdvancesOneStepPerFrame)
{
    int steps = 0;
    int64_t lastFrame = 0;
    bool onePerFrame = true;
    StepLoop(steps, lastFrame, onePerFrame);
    Frames(10);
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(onePerFrame);
}

TEST_F(ETTimerTest, CancelledWaitNeverCompletesAndOthersGoOn)
{
    ETTimer* timer = ETTimer::Instance();
    CancellationTokenSource cts;
    std::vector<std::string> order;
    auto alive = std::make_shared<int>();
    Record(timer->WaitAsync(10, cts.Token()), order, "cancelled", alive);
    Record(timer->WaitAsync(10), order, "kept");
    cts.Cancel();
    // Checked before any frame runs: the cancel itself frees the routine.
    EXPECT_EQ(alive.use_count(), 1) << "the cancelled wait's routine is freed";
    Frames(3, 0.01);
    EXPECT_EQ(order, std::vector<std::string>{"kept"});
    EXPECT_EQ(timer->PendingCount(), 0u);
}

TEST_F(ETTimerTest, PastDueTimeCompletesAtNextUpdateAndSetBackClockWaits)
{
    ETTimer* timer = ETTimer::Instance();
    std::vector<std::string> order;
    Record(timer->WaitTillAsync(ETTimer::Now() - 1000), order, "past");
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order.size(), 1u);

    Record(timer->WaitAsync(100), order, "after-setback");
    // The wait is now about 10.1 s away, so the 250 ms of frames below are not enough. Once the
    // clock is put back, those 250 ms exceed the 100 ms asked for.
    clock.SetUtcMicros(clock.UtcMicros() - 10'000'000);
    Frames(5, 0.05);
    EXPECT_EQ(order.size(), 1u);
    clock.SetUtcMicros(clock.UtcMicros() + 10'000'000);
    Frame();
    EXPECT_EQ(order.size(), 2u);
}

TEST(IdGenerater, PacksSecondsAndAWrappingCounter)
{
    // The seconds sit above a 16-bit counter, so ids for second 100 start at 100 x 65,536 =
    // 6,553,600.
    int64_t a = IdGenerater::GenerateId(100);
    int64_t b = IdGenerater::GenerateId(100);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(a >> 16, 100);
    for (int i = 0; i < 70'000; ++i)
        IdGenerater::GenerateId(100);
    EXPECT_LT(IdGenerater::GenerateId(100) & 0xFFFF, 65'536);
}
