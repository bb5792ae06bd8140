/*
 * Plays tweens one frame at a time on the engine fixture and checks the values, callbacks and
 * bookkeeping that result. Most tests create a tween, chain its settings, step frames of a known
 * length and compare the value with one worked out by hand. Tweens are found again by their
 * target, either a node or the address of a plain variable, and that is how killing and counting
 * pick them out. The later tests cover destroyed targets, throwing callbacks and the place of
 * tweens among the other phases of a frame.
 */
#include "engine/anim/TweenService.h"

#include "engine/core/Node.h"
#include "engine/timer/CallbackTimer.h"
#include "engine/timer/FrameRoutines.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Quarter-second frames keep progress exact.
constexpr double kStep = 0.25;

// Holds one node and one float for the tests to animate. They are separate targets, so killing or
// counting the tweens of one leaves those of the other alone.
class TweenServiceTest : public EngineFixture
{
protected:
    Node* node = engine.GetScene().CreateNode("Target");
    float value = 0;

    // The address of `value` serves as the tween's target, which is why Kill(&value) finds it. No
    // start value is passed: the getter supplies it, so what `value` holds when the tween starts
    // decides where it begins.
    TweenPtr TweenValue(float end, float duration)
    {
        return TweenService::To(
            &value, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // The value after each of `frames` frames.
    std::vector<float> Trace(int frames, double step = kStep)
    {
        // Samples are taken after the frame has run, so index i holds the value at (i + 1) * step
        // seconds: with quarter-second steps, index 0 is 0.25 s.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i)
        {
            Frame(step);
            out.push_back(value);
        }
        return out;
    }
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // Stops this helper before the loop could read past the shorter vector. ASSERT returns only
    // from the helper, so the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "frame " << i + 1;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Writes to the shared log from a component's Update, which marks the component phase in the frame
// order test. The log is only pointed to and must outlive the node.
class Ticker final : public ComponentOf<Ticker>
{
public:
    explicit Ticker(std::vector<std::string>* log) : log_(log) {}
    void Update() override { log_->push_back("update"); }

private:
    std::vector<std::string>* log_;
};
} // namespace

TEST_F(TweenServiceTest, ValuesAtChosenTimesFollowTheEase)
{
    struct Case
    {
        Ease ease;
        std::vector<float> trace;
    };
    // Each trace covers a one-second tween from 0 to 10 plus one frame after its end, where the
    // value must hold. OutQuad at 0.25 s gives 10 * (1 - 0.75²) = 4.375. OutBack passes 10 on the
    // way and still settles on it.
    const Case cases[] = {
        {Ease::Linear, {2.5f, 5, 7.5f, 10, 10}},
        {Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10, 10}},
        {Ease::OutQuart, {6.8359375f, 9.375f, 9.9609375f, 10, 10}},
        {Ease::OutBack, {8.174097f, 10.876975f, 10.641365f, 10, 10}},
    };
    for (const Case& c : cases)
    {
        // The previous case left 10 here. Without the reset the tween would start at its own end
        // value and never move.
        value = 0;
        TweenValue(10, 1)->SetEase(c.ease);
        ExpectNear(Trace(5), c.trace);
    }
}

TEST_F(TweenServiceTest, DefaultEaseIsTheServicesAndStartsNextFrame)
{
    TweenService::Get().defaultEase = Ease::Linear;
    TweenPtr tween = TweenValue(1, 1);
    EXPECT_TRUE(tween->IsActive());
    // Creating a tween leaves the value alone; the first frame is what moves it.
    EXPECT_EQ(value, 0);
    ExpectNear(Trace(2), {0.25f, 0.5f});
}

TEST_F(TweenServiceTest, LoopTypes)
{
    struct Case
    {
        LoopType type;
        std::vector<float> trace;
    };
    // Each loop lasts two frames. On the third, Restart is back at 5 from 0, Yoyo is at 5 on its
    // way down, and Incremental has added the first loop's 10 to reach 15. After two loops Yoyo
    // therefore rests on its start value, not its end value.
    const Case cases[] = {
        {LoopType::Restart, {5, 10, 5, 10, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0, 0}},
        {LoopType::Incremental, {5, 10, 15, 20, 20}},
    };
    for (const Case& c : cases)
    {
        value = 0;
        int steps = 0;
        int completions = 0;
        TweenValue(10, 0.5f)
            ->SetEase(Ease::Linear)
            ->SetLoops(2, c.type)
            ->OnStepComplete([&] { ++steps; })
            ->OnComplete([&] { ++completions; });
        ExpectNear(Trace(5), c.trace);
        // The last loop counts as a step too, so two loops give two step callbacks besides the
        // single completion.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenServiceTest, AnIdleFrameRateHoldsEachValueButKeepsTheTiming)
{
    // 4 values a second over 60 frames a second: the value moves every 15th frame only, yet the
    // loop turns and the tween ends on the frame it would at full rate.
    int steps = 0;
    int completions = 0;
    TweenValue(10, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Yoyo)
        ->SetFrameRate(4)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { ++completions; });
    // Sixty frames make one second, exactly the two half-second loops.
    std::vector<float> trace = Trace(60, 1.0 / 60);
    std::vector<int> changes;
    // Compares neighbours and stores frame numbers counted from 1, so a change between indices 13
    // and 14 is recorded as 15. A move on the very first frame would not show up here; the check
    // that trace[13] is still 0 covers it.
    for (size_t i = 1; i < trace.size(); ++i)
        if (trace[i] != trace[i - 1])
            changes.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ(changes, (std::vector<int>{15, 30, 45, 60}));
    ExpectNear({trace[14], trace[29], trace[44], trace[59]}, {5, 10, 5, 0});
    EXPECT_EQ(trace[13], 0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenService::Get().Count(), 0u);
}

TEST_F(TweenServiceTest, YoyoPlaysTheEaseBackwardAndEndlessLoopsNeverComplete)
{
    bool completed = false;
    // A loop count of -1 means endless. The 40 frames below are ten seconds, or five trips there
    // and back, without a completion.
    TweenPtr tween = TweenValue(10, 1)->SetEase(Ease::OutQuad)->SetLoops(-1, LoopType::Yoyo);
    tween->OnComplete([&] { completed = true; });
    // Forward 4.375 at 0.25 s; backward at 1.75 s is the forward value at 0.25 s.
    std::vector<float> trace = Trace(40);
    // Index 0 is 0.25 s, index 6 is 1.75 s and index 7 is 2 s, where the first backward loop
    // arrives at 0. A yoyo that eased its way back afresh would have 0.625 at index 6 instead of
    // 4.375.
    EXPECT_NEAR(trace[0], 4.375f, 1e-5f);
    EXPECT_NEAR(trace[6], 4.375f, 1e-5f);
    EXPECT_NEAR(trace[7], 0, 1e-5f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween->IsActive());
    // There is no end to complete to: killing with completion only stops it.
    tween->Kill(true);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenService::Get().Count(), 0u);
}

TEST_F(TweenServiceTest, DelayWaitsAndStartValueIsTakenWhenItStarts)
{
    TweenValue(10, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    Frame(kStep);
    // Changed while the tween still waits. The start is read once the delay is over, so the run
    // goes from 6 to 10 in two frames, by way of 8. A start read at creation would have given 0,
    // 5, 10.
    value = 6;
    ExpectNear(Trace(3), {6, 8, 10});
}

TEST_F(TweenServiceTest, CompletesExactlyOnceAndKillAfterwardsIsHarmless)
{
    int completions = 0;
    int updates = 0;
    TweenPtr tween = TweenValue(1, 0.5f)->OnUpdate([&] { ++updates; })->OnComplete([&] { ++completions; });
    // Two frames finish the half-second tween; the other four show that neither callback fires
    // again.
    Frames(6, kStep);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    tween->Kill(true);
    TweenService::Kill(&value, true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, KillByTargetWithAndWithoutCompleting)
{
    for (bool complete : {false, true})
    {
        // Puts back the pose that the previous pass changed, since both tweens start from the
        // node's current values.
        node->SetLocalPosition({0, 0, 0});
        node->SetLocalScale({1, 1, 1});
        int completions = 0;
        TweenService::LocalMove(node, {4, 0, 0}, 1)
            ->SetEase(Ease::Linear)
            ->OnComplete([&] { ++completions; });
        // Still waiting out its delay when the kill comes. Killing with completion must
        // nevertheless jump it to scale 3 and run its callback, while a plain kill leaves the
        // scale at 1.
        TweenService::Scale(node, 3, 1)->SetDelay(5)->OnComplete([&] { ++completions; });
        TweenPtr other = TweenValue(1, 1);
        Frame(kStep);
        EXPECT_EQ(TweenService::Get().Count(node), 2u);
        EXPECT_EQ(TweenService::Kill(node, complete), 2);
        // Frames after the kill prove that nothing moves any more: without completion the node
        // stays at 4 * 0.25 = 1.
        Frames(2, kStep);
        EXPECT_EQ(completions, complete ? 2 : 0);
        ExpectNear(node->LocalPosition(), complete ? Vec3{4, 0, 0} : Vec3{1, 0, 0});
        ExpectNear(node->LocalScale(), complete ? Vec3{3, 3, 3} : Vec3{1, 1, 1});
        EXPECT_TRUE(other->IsActive());
        // Ends the bystander, which would otherwise still be writing to `value` during the next
        // pass.
        other->Kill();
    }
}

TEST_F(TweenServiceTest, CallbacksMayKillAndChainTweens)
{
    std::vector<std::string> log;
    TweenPtr victim = TweenValue(100, 1)->OnUpdate([&] { log.push_back("victim"); });
    // Lasts a single frame, so its update and its completion both come in the first one. The kill
    // therefore happens while the service is stepping its tweens, and the chained tween is added
    // during that same step.
    TweenService::LocalMoveY(node, -1, 0.25f)
        ->OnUpdate(
            [&]
            {
                log.push_back("killer");
                TweenService::Kill(&value);
            })
        ->OnComplete(
            [&]
            {
                // Chained from the end of the first: starts next frame from where it stopped.
                TweenService::LocalMoveY(node, 1, 0.25f)
                    ->SetRelative()
                    ->OnComplete([&] { log.push_back("chain"); });
            });
    Frames(3, kStep);
    // The victim was created first, so it ran once before being killed.
    EXPECT_EQ(log, (std::vector<std::string>{"victim", "killer", "chain"}));
    EXPECT_FALSE(victim->IsActive());
    // The first move ends at -1 and the relative one adds 1 to that. An absolute move would have
    // ended at 1.
    EXPECT_NEAR(node->LocalPosition().y, 0, 1e-6f);
}

TEST_F(TweenServiceTest, WorldMovesRotationsAndRelativeMoves)
{
    Node* parent = engine.GetScene().CreateNode("Parent");
    parent->SetLocalPosition({10, 0, 0});
    // The turned and shifted parent makes world and local values differ: a world angle of 180
    // under a parent at 90 must come out as a local angle of 90.
    parent->SetLocalEulerAngles({0, 0, 90});
    Node* child = parent->CreateChild("Child");
    TweenService::Move(child, {12, 3, 0}, 0.5f);
    TweenService::Rotate(child, {0, 0, 180}, 0.5f);
    TweenService::Move(node, {1, 2, 0}, 0.5f)->SetRelative()->SetDelay(0.25f);
    // Moved after the tween was made but before its delay ends. The relative offset is added to
    // the position at the start, so {5, 5, 0} plus {1, 2, 0} gives {6, 7, 0}.
    node->SetLocalPosition({5, 5, 0});
    Frames(4, kStep);
    ExpectNear(child->Position(), {12, 3, 0});
    ExpectNear(child->LocalEulerAngles(), {0, 0, 90});
    ExpectNear(node->Position(), {6, 7, 0});
}

TEST_F(TweenServiceTest, RealTimeTweensIgnoreTheTimeScale)
{
    float real = 0;
    TweenValue(1, 1)->SetEase(Ease::Linear);
    TweenService::To(
        &real, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        ->SetRealTime();
    // A scale of 0 freezes the ordinary tween at 0, while the real-time one still gets two quarter
    // seconds and reaches 0.5.
    Time::setTimeScale(0);
    Frames(2, kStep);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(real, 0.5f, 1e-6f);
}

TEST_F(TweenServiceTest, VectorAndColourValues)
{
    Color colour = Color::White();
    Vec3 v{};
    TweenService::To(
        &colour, [&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 1, 1, 0}, 0.5f)
        ->SetEase(Ease::Linear);
    TweenService::To(
        &v, [&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{2, 4, 6}, 0.5f)
        ->SetEase(Ease::Linear);
    // One frame is half the duration, so each channel is halfway. Red starts and ends at 1 and
    // must stay exactly there.
    Frame(kStep);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
    EXPECT_EQ(colour.r, 1);
    ExpectNear(v, {1, 2, 3});
}

TEST_F(TweenServiceTest, PathRunsThroughEveryPointAndEndsOnTheLast)
{
    for (PathSpace space : {PathSpace::World, PathSpace::Local})
    {
        Node* parent = engine.GetScene().CreateNode("Parent");
        // The raised parent sets world and local positions 10 apart, so a path run in the wrong
        // space would miss its points by far.
        parent->SetLocalPosition({0, 10, 0});
        Node* mover = parent->CreateChild("Mover");
        const std::vector<Vec3> points{{2, 2, 0}, {4, 0, 0}, {6, 3, 0}};
        auto read = [&] { return space == PathSpace::World ? mover->Position() : mover->LocalPosition(); };
        const Vec3 start = read();
        TweenService::Path(mover, points, 1, space)->SetEase(Ease::Linear);
        std::vector<float> nearest(points.size(), 1e9f);
        // The steps must be fine enough to catch the mover close to each point. The straight lines
        // add up to about 9.3 units, or some 0.023 a frame, against the 0.05 allowed below.
        for (int i = 0; i < 400; ++i)
        {
            Frame(1.0 / 400);
            for (size_t p = 0; p < points.size(); ++p)
                nearest[p] = std::min(nearest[p], (read() - points[p]).Length());
            if (i == 0)
            {
                // The path begins where the mover stands, not at its first point, which lies about
                // 2.8 units away.
                EXPECT_LT((read() - start).Length(), 0.1f);
            }
        }
        for (size_t p = 0; p < points.size(); ++p)
            EXPECT_LT(nearest[p], 0.05f) << "point " << p;
        ExpectNear(read(), points.back(), 1e-5f);
        EXPECT_EQ(TweenService::Get().Count(mover), 0u);
    }
}

TEST_F(TweenServiceTest, PathMovesAtAnEvenSpeed)
{
    node->SetPosition({0, 0, 0});
    TweenService::Path(node, {{1, 0, 0}, {4, 0, 0}}, 1)->SetEase(Ease::Linear);
    Frame(kStep);
    // The path is 4 units long in legs of 1 and 3, so a quarter of the time covers 1 unit. Giving
    // each leg an equal share of the time would put the node near 0.5.
    EXPECT_NEAR(node->Position().x, 1, 0.02f);
}

TEST_F(TweenServiceTest, DestroyedTargetsStopSilently)
{
    struct Case
    {
        const char* name;
        int destroyAtFrame;
        bool immediate;
    };
    for (const Case& c :
         {Case{"deferred", 1, false}, Case{"immediate", 1, true}, Case{"before start", 0, true}})
    {
        Node* parent = engine.GetScene().CreateNode("Parent");
        Node* target = parent->CreateChild("Target");
        int updates = 0;
        int completions = 0;
        TweenService::Scale(target, 2, 0.5f)
            ->OnUpdate([&] { ++updates; })
            ->OnComplete([&] { ++completions; });
        for (int frame = 0; frame < 4; ++frame)
        {
            // Destroys the parent, not the tweened node itself, and does so before the frame is
            // stepped. The number of frames already played is thus the number of updates expected,
            // even when the destruction is deferred.
            if (frame == c.destroyAtFrame)
                c.immediate ? DestroyImmediate(parent) : Destroy(parent);
            Frame(kStep);
        }
        EXPECT_EQ(updates, c.destroyAtFrame) << c.name;
        EXPECT_EQ(completions, 0) << c.name;
        EXPECT_EQ(TweenService::Get().Count(), 0u) << c.name;
    }
}

TEST_F(TweenServiceTest, TargetDestroyedByItsOwnCallbackGetsNoCompletion)
{
    int completions = 0;
    // The tween lasts one frame, so its update destroys the node on the very frame that would also
    // complete it. The completion must then be dropped.
    TweenService::Scale(node, 2, 0.25f)
        ->OnUpdate([&] { DestroyImmediate(node); })
        ->OnComplete([&] { ++completions; });
    Frames(2, kStep);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, LinkedValueTweenStopsWithItsNode)
{
    // The tween's target is a float, which has no lifetime the service could follow. The link ties
    // it to the node instead, and the value stays at 2.5, where the one frame before the
    // destruction left it.
    TweenValue(10, 1)->SetLink(node)->SetEase(Ease::Linear);
    Frame(kStep);
    Destroy(node);
    Frames(2, kStep);
    EXPECT_NEAR(value, 2.5f, 1e-6f);
}

TEST_F(TweenServiceTest, AFailingCallbackIsLoggedAndEndsOnlyItsTween)
{
    TweenValue(1, 1)->OnUpdate([] { throw std::runtime_error("bad tween"); });
    float other = 0;
    TweenService::To(
        &other, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
    // The second tween needs both frames to reach 1, so it proves that the exception thrown by the
    // first does not cut the service's step short.
    Frames(2, kStep);
    EXPECT_TRUE(Logged("Tween callback failed: bad tween"));
    EXPECT_EQ(other, 1);
}

TEST_F(TweenServiceTest, PhasesRunUpdateThenRoutinesThenTweensThenTimers)
{
    std::vector<std::string> log;
    node->AddComponent<Ticker>(&log);
    FrameRoutines::Get().Start(
        [&]
        {
            log.push_back("routine");
            return false;
        });
    TweenValue(1, 10)->OnUpdate([&] { log.push_back("tween"); });
    // The float callback is expected within the first frame, long before the 10 seconds are up, so
    // a single frame is enough to log all four phases.
    CallbackTimer::Register(10, {}, [&](float) { log.push_back("timer"); });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "tween", "timer"}));
}

TEST_F(TweenServiceTest, MissingNodeGivesAnInertHandle)
{
    // A null node still yields a handle that can be chained, so callers need no check before
    // setting options. It is never active and is not counted.
    TweenPtr tween =
        TweenService::Move(nullptr, {1, 1, 0}, 1)->SetEase(Ease::Linear)->SetLoops(2)->OnComplete([] {});
    EXPECT_FALSE(tween->IsActive());
    Frame();
    EXPECT_EQ(TweenService::Get().Count(), 0u);
}
