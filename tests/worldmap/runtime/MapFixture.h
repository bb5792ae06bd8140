#pragma once
// A running engine with the shipped tile templates, a main camera, an in-memory store, the level
// manager with loaded records, the economy and the world map with recording screens. Pointer
// frames go through the same per-frame list as the boot's dispatch.
#include "MapPacks.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"
#include "player/UserRecord.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"
#include "worldmap/runtime/IMapScreens.h"
#include "worldmap/runtime/MapDrag.h"
#include "worldmap/runtime/MapMgr.h"

#include <functional>
#include <string>
#include <vector>

// Writes down what the world map asks of the windows, in order.
class RecordingScreens : public IMapScreens
{
public:
    std::vector<std::string> calls;

    void ShowMapList(bool show) override
    {
        calls.push_back(show ? "ShowMapList(true)" : "ShowMapList(false)");
    }
    void ShowMapPanel() override { calls.push_back("ShowMapPanel"); }
    void HideMapPanel() override { calls.push_back("HideMapPanel"); }
    void CheckPlayFinishedEff() override { calls.push_back("CheckPlayFinishedEff"); }
    void ShowBottom(bool show) override { calls.push_back(show ? "ShowBottom(true)" : "ShowBottom(false)"); }
    void ShowGamePlay() override { calls.push_back("ShowGamePlay"); }
    void HideGamePlay() override { calls.push_back("HideGamePlay"); }
};

class MapFixture : public EngineFixture
{
protected:
    MapFixture() : records(store), world(engine, store, GState::MapUI)
    {

        camera = engine.GetScene().CreateNode("Main Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;

        game = engine.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        game->Init();
        game->LoadRecord(records);
        UserRecord::SetPackLevelSource(MapPackLevels);
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [this] { return game->GameUserData(); }});
        EconomyMgr::Instance();
        game->AdapterMapView(0);

        map = MapMgr::Instance();
        map->SetScreens(&screens);
    }
    ~MapFixture() override
    {
        MapMgr::DestroyInstance();
        EconomyMgr::SetSources({});
        UserRecord::SetPackLevelSource(nullptr);
        RemoveMapPacks();
    }

    // Frames until `done` holds; fails after `limit` frames.
    void RunUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        ASSERT_TRUE(done()) << "gave up after " << limit << " frames";
    }
    void OpenPack(int bigLv)
    {
        GameResponse::OnClickNewMap.Invoke(bigLv);
        RunUntil([] { return GameState::IsMap(); });
    }

    // One frame, dispatched as the boot does.
    void Step()
    {
        Input::State().BeginFrame();
        GameStart::DispatchInput();
        Frame();
    }
    void Pointer(PointerEvent::Kind kind, Vec2 at, int finger = PointerEvent::kMouse)
    {
        PointerEvent event;
        event.kind = kind;
        event.finger = finger;
        event.position = at;
        Input::State().Queue(event);
    }
    // A press, moves through `path` one frame each, and a release where the path ends.
    void Gesture(Vec2 down, const std::vector<Vec2>& path = {})
    {
        Pointer(PointerEvent::Kind::Down, down);
        Step();
        Vec2 at = down;
        for (Vec2 p : path)
        {
            at = p;
            Pointer(PointerEvent::Kind::Move, at);
            Step();
        }
        Pointer(PointerEvent::Kind::Up, at);
        Step();
    }

    // Screen point of the centre of a cell's diamond, as the map stands now.
    Vec2 CellOnScreen(float row, float col) const
    {
        return OnScreen(MapMgr::ISOto2D(Vec2{row + 0.5f, col + 0.5f}));
    }
    // Screen point of a point local to the level base root.
    Vec2 OnScreen(Vec2 local) const
    {
        const Vec3 world = map->levelBaseRoot()->TransformPoint(Vec3{local.x, local.y, 0.0f});
        return camera->WorldToScreenPoint(world).xy();
    }
    void ExpectWholePackOnScreen(int side) const;

    KeyValueStore store;
    KeyValueRecordStore records;
    FreshGameWorld world;
    Camera* camera = nullptr;
    GameMgr* game = nullptr;
    MapMgr* map = nullptr;
    RecordingScreens screens;
};
