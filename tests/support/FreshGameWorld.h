#pragma once
// The game's hubs, input and tile world as a fresh process has them, over the built resources,
// so fixtures that build levels start from the same place.
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"

inline void ResetGameHubs(KeyValueStore& store, GState state)
{
    GameResponse::ClearAll();
    GameStart::OnInputUpate.Clear();
    GameState::gstate = state;
    Input::State().Reset();
    KeyValueStore::SetShared(&store);
    Resources::SetRoot(ISO_RESOURCES_DIR);
}

inline void ResetTileWorld()
{
    TileWorldComponents::Register();
    TileMgr::InitContain();
    TileResMgr::Create();
}
