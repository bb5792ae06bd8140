// Saving the replay of a player who has painted 60 pictures, as the game does after every
// finished layer and level and every minute of play: what the game thread pays for writing the
// "Replay" text and handing it to the store's writer, one step of the level in play added before
// each save. BM_WriteReplayText keeps the cost of writing every level afresh measured.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "painting/GameReplay.h"
#include "tests/support/FreshGameWorld.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The steps of a fully painted 24 x 24 picture: every ground cell, a scene on every fifth and
// every tenth of them.
ReplayData PaintedSteps()
{
    ReplayData steps;
    for (int i = 0; i < 24 * 24; ++i)
    {
        const std::string cell = std::to_string(i % 24) + "," + std::to_string(i / 24);
        steps.AddStep("One", cell);
        if (i % 5 == 0)
            steps.AddStep("Two", cell);
        if (i % 10 == 0)
            steps.AddStep("Three", cell);
    }
    return steps;
}

std::string LevelName(int i)
{
    return std::to_string(i / 16 + 1) + "-" + std::to_string(i % 16 + 1);
}

// A returning player's replay of `levels` pictures on the disk, read as the game reads it at
// start, painting one more.
struct ReplayWorld
{
    explicit ReplayWorld(int levels)
        : dir(fs::temp_directory_path() / ("bench-replay-" + std::to_string(::getpid()))),
          store((fs::remove_all(dir), dir))
    {
        Log::SetFilter(LogLevel::Error);
        LevelReplayData history;
        const ReplayData steps = PaintedSteps();
        for (int i = 0; i < levels; ++i)
            history.m_allLevelPaintedSteps.Set(LevelName(i), steps);
        store.SetText(GameReplay::Replay_Key, history.ToJson());
        store.Flush();
        replay = GameReplay::Instance();
    }
    ~ReplayWorld() { fs::remove_all(dir); }

    // The next cell of the picture in play, so that every save has a new step; once it is all
    // painted it starts again from nothing, so that the text keeps its size.
    void PaintOne()
    {
        const int cell = painted++ % (24 * 24);
        if (cell == 0)
            replay->m_LvReplayData.ClearLvStep("30-1");
        replay->AddPaintedStep("30-1", "One", std::to_string(cell % 24) + "," + std::to_string(cell / 24));
    }

    fs::path dir;
    ManualClock clock{1'700'000'000'000'000};
    Engine engine{clock};
    KeyValueStore store;
    FreshGameWorld fresh{engine, store, GState::Loading, FreshGameWorld::Tiles::TypesOnly};
    GameReplay* replay = nullptr;
    int painted = 0;
};

void BM_SaveReplay(benchmark::State& state)
{
    ReplayWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        world.PaintOne();
        world.replay->SaveData();
    }
    state.counters["bytes"] = double(world.store.GetText(GameReplay::Replay_Key).size());
}
BENCHMARK(BM_SaveReplay)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_WriteReplayText(benchmark::State& state)
{
    ReplayWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        world.PaintOne();
        benchmark::DoNotOptimize(world.replay->m_LvReplayData.ToJson());
    }
}
BENCHMARK(BM_WriteReplayText)->Arg(60)->Unit(benchmark::kMillisecond);
} // namespace
