#pragma once
// The game's hubs, input and tile world as a fresh process has them, over the built resources,
// for as long as a fixture lives, so that fixtures start from the same place and leave nothing
// behind for the next test. Declare it after the store and the records the scene points into:
// when it goes, the scene goes first, then the tile world and the hubs are put back.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"

class FreshGameWorld
{
public:
    // How much of the tile world a fixture builds levels with: the component types only, or
    // also the grids and the tile templates.
    enum class Tiles
    {
        TypesOnly,
        Loaded,
    };

    FreshGameWorld(Engine& engine, KeyValueStore& store, GState state = GState::Loading,
                   Tiles tiles = Tiles::Loaded)
        : engine_(engine)
    {
        ResetHubs(state);
        KeyValueStore::SetShared(&store);
        Resources::SetRoot(ISO_RESOURCES_DIR);
        TileWorldComponents::Register();
        if (tiles == Tiles::Loaded)
        {
            TileMgr::InitContain();
            TileResMgr::Create();
        }
    }
    ~FreshGameWorld()
    {
        engine_.GetScene().DestroyAllRoots();
        TileResMgr::Instance = nullptr;
        ResetHubs(GState::Loading);
        Input::SetPointerOverUITest(nullptr);
        KeyValueStore::SetShared(nullptr);
    }
    FreshGameWorld(const FreshGameWorld&) = delete;
    FreshGameWorld& operator=(const FreshGameWorld&) = delete;

private:
    static void ResetHubs(GState state)
    {
        GameResponse::ClearAll();
        FrameInput::OnInputUpate.Clear();
        GameState::gstate = state;
        Input::State().Reset();
    }

    Engine& engine_;
};
