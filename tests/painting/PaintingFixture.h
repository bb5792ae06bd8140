#pragma once
// A running engine with the shipped tile templates, a level camera, an in-memory store, the
// level manager with loaded records, the economy and the sample pack "3" (levels 3-1 and 3-2).
// Pointer frames go through the same per-frame list as the boot's dispatch.
#include "TestPack.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "painting/AutoPainter.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "player/EconomyMgr.h"
#include "player/EconomyRecord.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"

#include <memory>
#include <string>
#include <vector>

class PaintingFixture : public EngineFixture
{
protected:
    PaintingFixture() : records(store), world(engine, store)
    {
        InstallTestPack("3", {{"3-1", SampleLevel()}, {"3-2", SampleLevel()}});

        Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
        camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;

        mgr = engine.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        mgr->Init();
        mgr->LoadRecord(records);
        SetBuckets(500);
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [this] { return mgr->GameUserData(); }});
        EconomyMgr::Instance();
    }
    ~PaintingFixture() override
    {
        EconomyMgr::SetSources({});
        RemoveTestPacks();
    }

    // The level opened as the world map opens it, revealed, in state Game.
    void OpenLevel(const std::string& name)
    {
        mgr->LoadConfigToCreateMap(name, false, false, true, false);
        mgr->BeforePaint();
        mgr->AdapterGameView(3);
        mgr->ShowMap();
        Frames(60);
        GameState::SetState(GState::Game);
    }

    // One frame with a pointer event, dispatched as the boot does.
    void PointerFrame(PointerEvent::Kind kind, Vec2 at)
    {
        PointerEvent event;
        event.kind = kind;
        event.position = at;
        Input::State().Queue(event);
        Step();
    }
    // One frame in which the pointer changes nothing.
    void Step()
    {
        Input::State().BeginFrame();
        GameStart::DispatchInput();
        Frame();
    }
    void Tap(ISOTileData* tile)
    {
        // A painted scene tile stops taking hits, so the release uses the same point.
        const Vec2 at = At(tile);
        PointerFrame(PointerEvent::Kind::Down, at);
        PointerFrame(PointerEvent::Kind::Up, at);
    }
    Vec2 At(ISOTileData* tile)
    {
        std::optional<Vec2> at = AutoPainter::HitPoint(tile);
        EXPECT_TRUE(at.has_value()) << "tile " << tile->iso_pos_str() << " cannot be hit";
        return at.value_or(Vec2{});
    }
    // Paints every tile of the number through taps.
    void PaintNumber(int number, const std::string& key)
    {
        mgr->HighLightTiles(number, mgr->RuningMapType());
        for (ISOTileData* tile : Tiles(key))
            if (tile->number == number && !tile->isColor)
                Tap(tile);
    }
    void PaintLayer(const std::string& key)
    {
        std::set<int32_t> numbers = *mgr->GetCheckColFInishedDict(key);
        for (int number : numbers)
            PaintNumber(number, key);
    }

    static std::vector<ISOTileData*> Tiles(const std::string& key)
    {
        std::vector<ISOTileData*> tiles;
        for (auto& column : *TileMgr::GetMapTiles(key))
            for (ISOTileData* tile : column)
                if (tile)
                    tiles.push_back(tile);
        return tiles;
    }
    static ISOTileData* TileAt(const std::string& key, int x, int y)
    {
        return (*TileMgr::GetMapTiles(key))[x][y];
    }
    int Buckets() const { return mgr->GameUserData()->GetEconomyReocrd().PaintBucket; }
    void SetBuckets(int n) { mgr->GameUserData()->GetEconomyReocrd().PaintBucket = n; }

    KeyValueStore store;
    KeyValueRecordStore records;
    FreshGameWorld world;
    Camera* camera = nullptr;
    GameMgr* mgr = nullptr;
};
