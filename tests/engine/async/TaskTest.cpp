/*
 * Pins down how coroutine tasks start, resume, fail, cancel and get freed. Small coroutines wait
 * on a task that a TaskCompletionSource controls, so each test decides the moment at which they go
 * on. Resumption happens inside the completing call, which lets the tests check results on the
 * next line without a loop or a thread. The fixture collects log lines, because a failure nobody
 * observed shows up only there.
 */
#include "engine/async/Task.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Redirects the log into `logs` for the length of one test. The sink captures this object, so the
// destructor must put the previous one back before the fixture is gone.
class TaskTest : public ::testing::Test
{
protected:
    TaskTest()
    {
        previous_ = Log::SetSink([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
    }
    ~TaskTest() override { Log::SetSink(previous_); }
    std::vector<std::string> logs;

private:
    Log::Sink previous_;
};

// Runs up to its co_await as soon as it is called, which is why the first trace entry appears
// before anything completes. The task and name are copied into the frame, but the trace is a
// reference and must outlive the routine.
Task<> Await(Task<> task, std::vector<std::string>& trace, std::string name)
{
    trace.push_back(name + " waits");
    co_await task;
    trace.push_back(name + " resumed");
}

Task<std::string> Fetch(Task<std::string> source)
{
    std::string text = co_await source;
    co_return text + "!";
}

// Fails only once the gate opens, so a test can choose who is listening at that moment.
Task<> Fail(Task<> gate, std::string message)
{
    co_await gate;
    throw std::runtime_error(message);
}

// Holds `alive` in its frame, so the test sees when the frame is freed.
Task<> Hold(Task<> wait, std::shared_ptr<int> alive, bool& resumed)
{
    co_await wait;
    resumed = true;
}

// Turns a failure of the inner task into text, so this routine itself ends normally and its own
// task is not faulted.
Task<> Catch(Task<> inner, std::string& caught)
{
    try
    {
        co_await inner;
    }
    catch (const std::exception& e)
    {
        caught = e.what();
    }
}
} // namespace

TEST_F(TaskTest, AwaitersResumeInsideTheCompletingCallInOrder)
{
    TaskCompletionSource<> source;
    std::vector<std::string> trace;
    Task<> a = Await(source.GetTask(), trace, "a");
    Task<> b = Await(source.GetTask(), trace, "b");
    EXPECT_EQ(trace, (std::vector<std::string>{"a waits", "b waits"}));
    trace.push_back("set");
    // Both routines run to their end before this call returns, in the order they began to wait, so
    // their entries land between "set" and "after set".
    source.SetResult();
    trace.push_back("after set");
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a waits", "b waits", "set", "a resumed", "b resumed", "after set"}));
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_FALSE(source.TrySetResult());
}

TEST_F(TaskTest, EveryAwaiterOfAValueGetsTheValue)
{
    TaskCompletionSource<std::string> source;
    Task<std::string> first = Fetch(source.GetTask());
    Task<std::string> second = Fetch(source.GetTask());
    source.SetResult(std::string("paint"));
    EXPECT_EQ(first.Result(), "paint!");
    EXPECT_EQ(second.Result(), "paint!");
    EXPECT_EQ(source.GetTask().Result(), "paint");
    // Awaiting an already finished task does not suspend.
    EXPECT_EQ(Fetch(source.GetTask()).Result(), "paint!");
}

TEST_F(TaskTest, FailureReachesTheAwaiterAndEndsOnlyTheFailingRoutine)
{
    TaskCompletionSource<> gate;
    std::string caught;
    Task<> failing = Fail(gate.GetTask(), "broken step");
    Task<> outer = Catch(failing, caught);
    gate.SetResult();
    EXPECT_EQ(caught, "broken step");
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_FALSE(outer.IsFaulted());
    // The stored exception remains after the awaiter has caught it, and asking for the result
    // throws it again.
    EXPECT_THROW(failing.Result(), std::runtime_error);
    failing = {};
    // The failure was observed, so nothing is logged.
    EXPECT_TRUE(logs.empty());
}

TEST_F(TaskTest, UnobservedFailureIsLoggedWhenTheLastReferenceGoes)
{
    TaskCompletionSource<> gate;
    {
        // The only task handle goes at the end of this block, while the routine is still waiting
        // at the gate and has not failed yet.
        Task<> dropped = Fail(gate.GetTask(), "nobody listened");
    }
    EXPECT_TRUE(logs.empty());
    // The routine still runs to its failure; with no task left it reports it.
    gate.SetResult();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "Unobserved task exception: nobody listened");
}

TEST_F(TaskTest, CancelledSourceThrowsIntoItsAwaiters)
{
    TaskCompletionSource<> source;
    std::string caught;
    Task<> waiting = Catch(source.GetTask(), caught);
    // Canceling finishes the source like a result does: the awaiter gets the exception within this
    // call, and a second attempt returns false.
    EXPECT_TRUE(source.TrySetCanceled());
    EXPECT_EQ(caught, "A task was canceled.");
    EXPECT_FALSE(source.TrySetCanceled());
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure)
{
    TaskCompletionSource<> a;
    TaskCompletionSource<> b;
    TaskCompletionSource<> gate;
    std::string caught;
    Task<> all = Catch(WhenAll({a.GetTask(), Fail(gate.GetTask(), "first"), b.GetTask()}), caught);
    gate.SetResult();
    a.SetResult();
    // One task has failed and one has finished, yet the third is pending. The failure is held back
    // until every task is done.
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult();
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_EQ(caught, "first");
}

TEST_F(TaskTest, CancellationRunsRegisteredActionsOnceInOrder)
{
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::vector<int> ran;
    token.Register([&] { ran.push_back(1); });
    CancellationTokenRegistration forgotten = token.Register([&] { ran.push_back(2); });
    token.Register([&] { ran.push_back(3); });
    // Takes out the second action alone; the ones registered before and after it keep their order.
    forgotten.Dispose();
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(token.IsCancellationRequested());
    // Registering after the cancellation runs at once.
    token.Register([&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

TEST_F(TaskTest, RoutinesWaitingOnATaskThatCanNeverCompleteAreFreedUnresumed)
{
    auto alive = std::make_shared<int>();
    bool resumed = false;
    bool calledBack = false;
    // The optional lets the test destroy this source at a chosen point, while `copy` shares the
    // same pending task.
    std::optional<TaskCompletionSource<>> source(std::in_place);
    TaskCompletionSource<> copy = *source;
    Task<> inner = Hold(source->GetTask(), alive, resumed);
    Task<> outer = Hold(inner, alive, resumed);
    inner.ContinueWith([alive, &calledBack] { calledBack = true; });
    // Four owners: the test's own pointer, the frames of `inner` and `outer`, and the
    // continuation's capture.
    EXPECT_EQ(alive.use_count(), 4);
    source.reset();
    EXPECT_EQ(alive.use_count(), 4) << "a copy of the source can still complete the task";

    // Replacing the copy drops the last source able to complete the task. The waiting frames can
    // never resume, so they are released here.
    copy = TaskCompletionSource<>();
    // Both frames and the callback are gone; the routine that awaited the freed one goes too.
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(calledBack);
    EXPECT_FALSE(inner.IsCompleted());
    EXPECT_FALSE(outer.IsCompleted());

    // A routine that awaits the abandoned task later is freed at once.
    Task<> late = Hold(outer, alive, resumed);
    // `outer` never completed and its routine is gone, so the new frame has already given up its
    // share of `alive`.
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(logs.empty());
}
