// One frame of the world map with the 16 previews of the winter pack on screen: component
// updates, tweens and timers, and the draw list the renderer would be handed.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "level/LevelFileMgr.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/KeyValueRecordStore.h"
#include "shell/GameResponse.h"
#include "shell/GameState.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"
#include "worldmap/MapMgr.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_WorldMapFrame16Previews(benchmark::State& state)
{
    Log::SetFilter(LogLevel::Error);
    ManualClock clock;
    KeyValueStore store;
    KeyValueStore::SetShared(&store);
    KeyValueRecordStore records(store);
    {
        Engine engine(clock);
        RenderSystem& render = engine.AddSystem<RenderSystem>(FramePhase::Render);
        Resources::SetRoot(ISO_RESOURCES_DIR);
        TileWorldComponents::Register();
        TileMgr::InitContain();
        TileResMgr::Create();
        engine.GetScene().CreateNode("Main Camera")->AddComponent<Camera>()->isMainCamera = true;

        GameMgr* game = engine.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        game->Init();
        game->LoadRecord(records);
        LevelFileMgr::Init(game->GetMapInfo());
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [game] { return game->GameUserData(); }});
        EconomyMgr::Instance();
        game->AdapterMapView(0);
        MapMgr::Instance();
        GameState::gstate = GState::MapUI;
        GameResponse::OnClickNewMap.Invoke(3);
        for (int i = 0; i < 600 && !GameState::IsMap(); ++i)
        {
            clock.Advance(1.0 / 60);
            engine.Step();
        }
        if (!GameState::IsMap())
            state.SkipWithError("the winter pack did not open");
        for (auto _ : state)
        {
            clock.Advance(1.0 / 60);
            engine.Step();
            benchmark::DoNotOptimize(render.GetDrawList());
        }
        state.counters["quads"] = static_cast<double>(render.GetDrawList().Count());
        state.counters["previews"] = 16;
        MapMgr::DestroyInstance();
        engine.GetScene().DestroyAllRoots();
        EconomyMgr::SetSources({});
        TileResMgr::Instance = nullptr;
        LevelFileMgr::Clear();
        GameResponse::ClearAll();
    }
    KeyValueStore::SetShared(nullptr);
}
BENCHMARK(BM_WorldMapFrame16Previews)->Unit(benchmark::kMicrosecond);
} // namespace
