// What a player feels in a level: opening it, the world map building one preview, and one frame
// of a drag that paints a tile. Goals: 0.5 ms, 0.3 ms and 1 ms.
#include "TestPack.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "painting/AutoPainter.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "player/EconomyMgr.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "tests/support/FreshGameWorld.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
// One engine with the shipped templates, the sample pack, records and the economy.
struct World
{
    // The engine reads time from this clock, so the clock is declared first: members are built in
    // this order and destroyed in reverse, which keeps the clock alive for as long as the engine.
    ManualClock clock{1'700'000'000'000'000};
    Engine engine{clock};
    KeyValueStore store;
    KeyValueRecordStore records{store};
    FreshGameWorld fresh{engine, store};
    GameMgr* mgr = nullptr;
    std::string level = "3-2";
    int dragNumber = 0;

    World()
    {
        Log::SetFilter(LogLevel::Error);
        // The shipped first level when the packs are built, else a sample of the same size.
        const std::vector<std::string> shipped = LoadShippedPacks("40");
        // Without shipped packs the level stays "3-2", the one name the sample pack holds;
        // otherwise the first shipped name replaces it. Each benchmark puts the level in its
        // label, because the two cases load different maps.
        if (shipped.empty())
            InstallTestPack("3", {{"3-2", SampleLevel()}});
        else
            level = shipped.front();
        engine.AddSystem<RenderSystem>(FramePhase::Render);
        Camera* camera = engine.GetScene().CreateNode("Main Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        mgr = engine.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        mgr->Init();
        mgr->LoadRecord(records);
        // The second source captures this and reads mgr when it is called, so mgr must be set by
        // then. The sources go in before Instance() is asked for.
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [this] { return mgr->GameUserData(); }});
        EconomyMgr::Instance();
        mgr->AdapterGameView(3);
    }
    ~World()
    {
        // The destructor body runs before the members are destroyed, so the source that captures
        // this World is dropped while mgr and the engine still exist.
        EconomyMgr::SetSources({});
        RemoveTestPacks();
    }

    // One frame in a fixed order: the events queued beforehand are taken up by BeginFrame and
    // dispatched, then time moves on by 1/60 s and the engine steps. An event has to be queued
    // before this call to count in the frame.
    void Frame()
    {
        Input::State().BeginFrame();
        GameStart::DispatchInput();
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    // Loads the level and counts its ground tiles by number. The map is ordered by number and
    // max_element keeps the first of equals, so a tie goes to the smaller number: counts 1:5, 2:9,
    // 3:9 give 2. The level must have at least one ground tile.
    int MostCommonGroundNumber()
    {
        mgr->LoadConfigToCreateMap(level, false, false, true, false);
        std::map<int, int> counts;
        for (auto& column : *TileMgr::GetMapTiles("One"))
            for (ISOTileData* tile : column)
                ++counts[tile->number];
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }
    // A fresh opening of the level: nothing painted, ground revealed, state Game.
    void OpenFresh()
    {
        // The saved record and the replay steps both go before the load, so that the level is not
        // opened with what an earlier pass painted.
        mgr->GameUserData()->GetMapRecord().DelRecord(level);
        GameReplay::Instance()->m_LvReplayData.ClearAllSteps();
        mgr->LoadConfigToCreateMap(level, false, false, true, false);
        mgr->BeforePaint();
        mgr->ShowMap();
        // Sixty frames of 1/60 s give the reveal one second of engine time before play begins.
        for (int i = 0; i < 60; ++i)
            Frame();
        GameState::gstate = GState::Game;
        mgr->GameUserData()->GetEconomyReocrd().PaintBucket = 1'000'000;
        // dragNumber is 0 until the caller sets it, so the drag benchmark chooses its number
        // before it calls OpenFresh.
        mgr->HighLightTiles(dragNumber, MapType::MapGround);
    }
};

void BM_OpenLevelForPlay(benchmark::State& state)
{
    // The world is built once, outside the loop, so its set-up is not timed; each iteration opens
    // the level again in the same world.
    World world;
    for (auto _ : state)
    {
        world.mgr->LoadConfigToCreateMap(world.level, false, false, true, false);
        world.mgr->BeforePaint();
        benchmark::DoNotOptimize(world.mgr->curMapRecord);
    }
    state.SetLabel(world.level);
}
BENCHMARK(BM_OpenLevelForPlay)->Unit(benchmark::kMicrosecond);

void BM_BuildPreview(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        world.mgr->LoadConfigToCreateMap(world.level, true, false, false, false);
        world.mgr->ShowMapPreview();
        benchmark::DoNotOptimize(world.mgr->curMapRecord);
    }
    state.SetLabel(world.level);
}
BENCHMARK(BM_BuildPreview)->Unit(benchmark::kMicrosecond);

// The pointer held and moved onto the next tile of the ground's most common number; that frame
// paints it.
void BM_PaintingFrameDuringDrag(benchmark::State& state)
{
    World world;
    // The order matters: counting loads the map itself, and OpenFresh then loads it anew and
    // highlights the number just chosen.
    world.dragNumber = world.MostCommonGroundNumber();
    world.OpenFresh();
    std::vector<Vec2> points;
    // Gathers the pointer positions of the tiles to paint. It reads the tiles of the map now
    // loaded, so it has to run again after each OpenFresh.
    auto collect = [&]
    {
        points.clear();
        for (auto& column : *TileMgr::GetMapTiles("One"))
            for (ISOTileData* tile : column)
                if (tile->number == world.dragNumber)
                    points.push_back(*AutoPainter::HitPoint(tile));
    };
    collect();
    size_t next = 0;
    PointerEvent down;
    down.kind = PointerEvent::Kind::Down;
    // The press uses the first point and the moves start at the second, so 50 matching tiles give
    // 49 timed frames per pass. The chosen number must be on at least two tiles.
    down.position = points[next++];
    Input::State().Queue(down);
    world.Frame();
    for (auto _ : state)
    {
        // Every tile of the number has been visited, so the level is opened again with the clock
        // stopped. The release gets its own frame before the reload, which ends the old drag on
        // the old map; the new press then gets a frame too, so that the timed frame holds only a
        // move.
        if (next == points.size())
        {
            state.PauseTiming();
            PointerEvent up;
            up.kind = PointerEvent::Kind::Up;
            Input::State().Queue(up);
            world.Frame();
            world.OpenFresh();
            collect();
            next = 0;
            down.position = points[next++];
            Input::State().Queue(down);
            world.Frame();
            state.ResumeTiming();
        }
        PointerEvent move;
        move.kind = PointerEvent::Kind::Move;
        move.position = points[next++];
        Input::State().Queue(move);
        world.Frame();
    }
    state.SetLabel(world.level);
    state.counters["painted"] = static_cast<double>(world.mgr->allTilePaintedNumDict["One"]);
}
BENCHMARK(BM_PaintingFrameDuringDrag)->Unit(benchmark::kMicrosecond);
} // namespace
