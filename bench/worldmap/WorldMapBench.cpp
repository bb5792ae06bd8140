// The world map of a pack: one frame with the 16 previews of the winter pack on screen (component
// updates, tweens and timers, and the draw list the renderer would be handed), and opening it.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/KeyValueRecordStore.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "tests/support/FreshGameWorld.h"
#include "worldmap/runtime/MapMgr.h"

#include <benchmark/benchmark.h>

namespace
{
// The world map of the winter pack as the game opens it from the pack list, without the
// interface: records, packs, tile resources and the map manager on a stepped clock.
class WinterPack
{
public:
    WinterPack() : records_(store_), engine_(clock_), world_(engine_, store_)
    {
        Log::SetFilter(LogLevel::Error);
        render_ = &engine_.AddSystem<RenderSystem>(FramePhase::Render);
        engine_.GetScene().CreateNode("Main Camera")->AddComponent<Camera>()->isMainCamera = true;

        GameMgr* game = engine_.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        game->Init();
        game->LoadRecord(records_);
        LevelFileMgr::Init(game->GetMapInfo());
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [game] { return game->GameUserData(); }});
        EconomyMgr::Instance();
        game->AdapterMapView(0);
        MapMgr::Instance();
    }

    ~WinterPack()
    {
        MapMgr::DestroyInstance();
        EconomyMgr::SetSources({});
        LevelFileMgr::Clear();
    }

    // From the tap on the pack's card until its map is shown; the frames it took, or -1.
    int Open()
    {
        GameState::gstate = GState::MapUI;
        GameResponse::OnClickNewMap.Invoke(kPack);
        for (int frame = 1; frame <= 600; ++frame)
        {
            Step();
            if (GameState::IsMap())
                return frame;
        }
        return -1;
    }

    void Step()
    {
        clock_.Advance(1.0 / 60);
        engine_.Step();
    }

    const DrawList& Draws() const { return render_->GetDrawList(); }

    static constexpr int kPack = 3;

private:
    ManualClock clock_;
    KeyValueStore store_;
    KeyValueRecordStore records_;
    Engine engine_;
    FreshGameWorld world_;
    RenderSystem* render_ = nullptr;
};

void BM_WorldMapFrame16Previews(benchmark::State& state)
{
    WinterPack pack;
    if (pack.Open() < 0)
        state.SkipWithError("the winter pack did not open");
    for (auto _ : state)
    {
        pack.Step();
        benchmark::DoNotOptimize(pack.Draws());
    }
    state.counters["quads"] = static_cast<double>(pack.Draws().Count());
    state.counters["previews"] = 16;
}
BENCHMARK(BM_WorldMapFrame16Previews)->Unit(benchmark::kMicrosecond);

// Building a whole pack: the 16 previews, one after another over frames, and the map's layout.
void BM_OpenPack16Previews(benchmark::State& state)
{
    WinterPack pack;
    int frames = 0;
    for (auto _ : state)
        if ((frames = pack.Open()) < 0)
        {
            state.SkipWithError("the winter pack did not open");
            break;
        }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_OpenPack16Previews)->Unit(benchmark::kMillisecond);
} // namespace
