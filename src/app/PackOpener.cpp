/*
 * Waits in Update for the map interface, then raises the new-map event once, provided the pack has
 * a level map file.
 */
#include "app/PackOpener.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "level/runtime/LevelFileMgr.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"

#include <string>

PackOpener* PackOpener::Create(int packId)
{
    auto* opener = Engine::Current().GetScene().CreateNode("PackOpener")->AddComponent<PackOpener>();
    opener->packId = packId;
    return opener;
}

void PackOpener::Update()
{
    if (done_ || GameState::gstate != GState::MapUI)
        return;
    // Set before the lookup, so an unknown pack is reported once and not on every frame.
    done_ = true;
    if (!LevelFileMgr::GetLevelMapFile(std::to_string(packId)))
    {
        Log::Error("--pack {0}: there is no such pack", packId);
        return;
    }
    GameResponse::OnClickNewMap.Invoke(packId);
}
