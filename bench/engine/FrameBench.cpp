// One engine frame of a busy scene: a thousand nodes whose components do a little work each
// update, half of them tweened, a few timers and routines running. Goal: under 0.83 ms a frame.
#include "engine/anim/TweenService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/timer/CallbackTimer.h"
#include "engine/timer/FrameRoutines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace
{
// Bobs its node a little, as an idle decoration would.
class Bobber final : public ComponentOf<Bobber>
{
public:
    explicit Bobber(float phase) : phase_(phase) {}
    void Update() override
    {
        phase_ += Time::deltaTime();
        Vec3 p = GetNode()->LocalPosition();
        p.z = std::sin(phase_) * 0.01f;
        GetNode()->SetLocalPosition(p);
    }

private:
    float phase_;
};

void BM_EngineStep(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    ManualClock clock;
    Engine engine(clock);
    Node* root = engine.GetScene().CreateNode("Root");
    for (int i = 0; i < nodes; ++i)
    {
        Node* node = root->CreateChild("Node" + std::to_string(i));
        node->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        node->AddComponent<Bobber>(static_cast<float>(i));
        if (i < tweens)
        {
            const float duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
            if (i % 2 == 0)
                TweenService::LocalMoveY(node, node->LocalPosition().y + 1, duration)
                    ->SetEase(Ease::OutBack)
                    ->SetLoops(-1, LoopType::Yoyo);
            else
                TweenService::Scale(node, 1.2f, duration)
                    ->SetEase(Ease::InOutSine)
                    ->SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (int i = 0; i < 20; ++i)
        CallbackTimer::Register(
            1.0f + i, [] {}, [](float) {}, true);
    FrameRoutines::Get().Start([] { return true; });
    // Let every Start run and every tween begin before measuring.
    for (int i = 0; i < 3; ++i)
    {
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    for (auto _ : state)
    {
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    state.counters["tweens"] = static_cast<double>(TweenService::Get().Count());
}
} // namespace

BENCHMARK(BM_EngineStep)->Args({1000, 500})->Unit(benchmark::kMicrosecond);
