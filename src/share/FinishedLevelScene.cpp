/*
 * Sets up an engine holding a camera and a GameMgr, then has that GameMgr build one named level
 * per call. The constructor cannot return a failure, so it leaves mgr_ null and Build reports it.
 */
#include "share/FinishedLevelScene.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/GameMgr.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"

FinishedLevelScene::FinishedLevelScene() : engine_(clock_)
{
    LevelFileMgr::Init(nullptr);
    engine_.GetScene().CreateNode("Main Camera")->AddComponent<Camera>()->isMainCamera = true;
    TileMgr::InitContain();
    if (!TileResMgr::Create())
        return;
    mgr_ = engine_.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
    mgr_->Init();
}

FinishedLevelScene::~FinishedLevelScene()
{
    // The nodes go first, while TileResMgr::Instance is still set for whatever their teardown
    // reaches.
    engine_.GetScene().DestroyAllRoots();
    TileResMgr::Instance = nullptr;
}

bool FinishedLevelScene::Build(const std::string& levelName, std::string& error)
{
    if (!mgr_)
    {
        error = "the tile templates could not be read";
        return false;
    }
    const std::string pack = GameMgr::BigLevelOf(levelName);
    // Only a pack id accepted here gets as far as std::stoi below, which throws on text that does
    // not start with a number.
    LevelMapFile* file = LevelFileMgr::IsBigLevelId(pack) ? LevelFileMgr::GetLevelMapFile(pack) : nullptr;
    if (!file || !file->GetLevelData(levelName))
    {
        error = "no level named '" + levelName + "' among the game's packs";
        return false;
    }
    TileResMgr::Instance->CheckMapAtlasIsLoad(std::stoi(pack));
    if (!mgr_->LoadConfigToCreateMap(levelName, true, false, false, false))
    {
        error = "level " + levelName + " could not be built";
        return false;
    }
    mgr_->ShowMapPreviewInEditor();
    return true;
}
