/*
 * Gives tile tests a ready TileMgr, a camera and short helpers for finding and placing tiles. The
 * engine base is built first, then the store and the world, and the constructor body adds the
 * manager and camera last. Ground and Place need a grid, which TileRenderTest makes with
 * tileMgr->CreateBase() before it calls them.
 */
#pragma once
// A running engine with the shipped tile templates and atlases, a grid manager and a level
// camera framing the grid as the play view does (9 world units across a 1080 x 1920 screen).
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"

class TileWorldFixture : public EngineFixture
{
protected:
    TileWorldFixture()
    {
        Node* owner = engine.GetScene().CreateNode("[GameMgr]");
        tileMgr = owner->AddComponent<TileMgr>();
        tileMgr->Init();
        Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
        cameraNode->SetLocalPosition({0, -2.3f, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;
        // This is half the view height: 16 units tall, times 1080 / 1920, gives the 9 units
        // across.
        camera->orthographicSize = 8;
    }
    ~TileWorldFixture() override
    {
        // Runs while the engine and the world still exist. Clearing the static instance keeps the
        // next test from finding a manager that is gone.
        tileMgr->Clear();
        TileMgr::instance = nullptr;
    }

    ISOTileData* Ground(int x, int y) const { return (*TileMgr::GetMapTiles("One"))[x][y]; }
    ISOTileData* SceneTemplate(const char* type) const
    {
        return resMgr->GetTileObj(type)->GetComponent<ISOTileData>();
    }
    ISOTileData* Place(const char* type, int x, int y, const std::string& key = "Two")
    {
        return tileMgr->AddTileToSceneMap(Ground(x, y), SceneTemplate(type), 10, key);
    }
    Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).xy(); }

    KeyValueStore store;
    FreshGameWorld world{engine, store};
    // Read only after world is constructed, because members initialise in declaration order.
    TileResMgr* resMgr = TileResMgr::Instance;
    TileMgr* tileMgr = nullptr;
    Camera* camera = nullptr;
};
