// The level manager's services: boot, records, catalogue, counting, camera, sound, saving.
#include "painting/GameMgr.h"

#include "config/ExcelDataMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "painting/ISoundOutput.h"
#include "painting/LastTilesHint.h"
#include "painting/MapTypeConvert.h"
#include "painting/PlayCamera.h"
#include "player/EconomySettings.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameResponse.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"
#include "worldmap/catalogue/MapInfo.h"

#include <algorithm>

// Set by Init and cleared when that manager is destroyed, so it is null outside that span.
GameMgr* GameMgr::Instance = nullptr;

namespace
{
// The configured base capacity; a run without tables uses the economy's own default.
int32_t NewPlayerBuckets()
{
    const Table& tables = ExcelDataMgr::Instance()->Config();
    // front() on an empty table would be undefined, so the check has to come first.
    if (tables.global.empty())
        return EconomySettings{}.bucket_upperlimit;
    return tables.global.front().bucket_upperlimit;
}

Camera* MainCamera()
{
    if (Camera* camera = Camera::main())
        return camera;
    Node* node = Engine::Current().GetScene().CreateNode("Main Camera");
    Camera* camera = node->AddComponent<Camera>();
    // Marks the new camera as the main one, so that later lookups find it instead of creating
    // another.
    camera->isMainCamera = true;
    return camera;
}

// Height over width of the screen; a portrait phone when the platform does not say.
float ScreenAspectHeightOverWidth()
{
    int width = Application::screenWidth();
    int height = Application::screenHeight();
    if (width <= 0 || height <= 0)
        return 1920.0f / 1080.0f;
    return static_cast<float>(height) / static_cast<float>(width);
}
} // namespace

GameMgr::GameMgr() : random_(std::random_device{}()) {}

// A copy is a fresh manager with the same settings; it owns no records of its own.
GameMgr::GameMgr(const GameMgr& other)
    : ComponentOf<GameMgr>(other), cachedCameraSize(other.cachedCameraSize), random_(std::random_device{}())
{
}

GameMgr::~GameMgr() = default;

void GameMgr::OnDestroy()
{
    FrameInput::OnInputUpate.Remove(this, &GameMgr::OnUpdate);
    // Id 0 stands for no running swipe routine.
    if (swipeRoutine_ != 0)
        FrameRoutines::Get().Stop(swipeRoutine_);
    GameResponse::OnLoadBigMapInfo.Remove(this, &GameMgr::OnLoadBigMapInfo);
    // Only the current manager clears the shared state, so destroying an older one leaves its
    // successor in place. The query captures this manager and must not outlive it.
    if (Instance == this)
    {
        Instance = nullptr;
        GameResponse::SetBigLvFinishedQuery(nullptr);
    }
}

void GameMgr::Init()
{
    Instance = this;
    m_MapInfo = std::make_unique<MapInfo>();
    m_TileMgr = GetNode()->AddComponent<TileMgr>();
    m_TileMgr->Init();
    m_PlayCamera = GetNode()->AddComponent<PlayCamera>();
    m_LastTilesHint = GetNode()->AddComponent<LastTilesHint>();
    // WantsUpdate returns false, so OnUpdate is driven by this event alone; OnDestroy removes it.
    FrameInput::OnInputUpate.Add(this, &GameMgr::OnUpdate);
}

void GameMgr::LoadRecord()
{
    // The store is kept as a member because the player data works on it by reference. It is
    // declared before m_UserData and so destroyed after it.
    ownStore_ = std::make_unique<KeyValueRecordStore>(KeyValueStore::Shared());
    LoadRecord(*ownStore_);
}

void GameMgr::LoadRecord(IRecordStore& store)
{
    m_UserData = std::make_unique<UserData>(store, NewPlayerBuckets());
    m_UserData->LoadUserData();
    GameResponse::SetBigLvFinishedQuery([this](const std::string& bigLv)
                                        { return m_UserData && m_UserData->CheckBigMapFinish(bigLv); });
    GameResponse::OnLoadBigMapInfo.Add(this, &GameMgr::OnLoadBigMapInfo);
}

void GameMgr::OnLoadBigMapInfo()
{
    if (!m_MapInfo)
        m_MapInfo = std::make_unique<MapInfo>();
    // Rows are passed on in table order, and arranging them into packs is left to FillFromRows.
    std::vector<MapInfo::PackRow> rows;
    for (const LevelDataDefine& row : ExcelDataMgr::Instance()->Config().LevelData)
    {
        MapInfo::PackRow pack;
        pack.SortMaps = row.SortMaps;
        pack.info.mapID = row.MapID;
        pack.info.Name = row.Name;
        pack.info.mapPreviewName = row.MapPreview;
        pack.info.mapLockedPoint = row.MapLockedPoint_Android;
        rows.push_back(std::move(pack));
    }
    m_MapInfo->FillFromRows(rows);
}

void GameMgr::Clear()
{
    if (m_TileMgr)
        m_TileMgr->Clear();
}

std::string GameMgr::BigLevelOf(const std::string& levelName)
{
    // "12-3" gives "12". Without a dash, find returns npos and the whole name comes back.
    return levelName.substr(0, levelName.find('-'));
}

void GameMgr::RestTileNum()
{
    // Run this before counting a level's tiles, since CaculateTiledNum only adds to what is there.
    // It also replaces the starting totals of 1.
    for (const std::string& key : AllTileKeys)
    {
        allTileNumDict[key] = 0;
        allTilePaintedNumDict[key] = 0;
    }
}

void GameMgr::CaculateTiledNum(const ISOTileData* tile)
{
    // A painted tile goes into both counts, so the total covers painted and unpainted tiles alike.
    addTileNum(tile->TileKey);
    if (tile->isColor)
        addTilePaintedNum(tile->TileKey);
}

// Only the three layers are counted; a tile of no layer adds nothing.
void GameMgr::addTileNum(const std::string& Tile_Key)
{
    // find is used because operator[] would insert an entry for an unknown key.
    if (auto it = allTileNumDict.find(Tile_Key); it != allTileNumDict.end())
        ++it->second;
}

void GameMgr::addTilePaintedNum(const std::string& Tile_Key)
{
    if (auto it = allTilePaintedNumDict.find(Tile_Key); it != allTilePaintedNumDict.end())
        ++it->second;
}

float GameMgr::CaculatePaintedProgress() const
{
    auto layerShare = [this](const char* key)
    {
        // at() throws on a missing key, so the entries for all three layers must stay in both
        // maps.
        const float total = static_cast<float>(allTileNumDict.at(key));
        const float painted = static_cast<float>(allTilePaintedNumDict.at(key));
        // A layer without tiles has nothing to show; never a division by zero.
        return total > 0 ? painted / total * (1.0f / 3.0f) : 0.0f;
    };
    float p = 0;
    if (curMapRecord)
    {
        // The first unfinished layer decides, and each layer is worth a third. With the ground
        // finished and 10 of 40 tiles painted on the second layer, p is 10/40/3 + 1/3, about
        // 0.417.
        if (!curMapRecord->groundFinished)
            p = layerShare("One");
        else if (!curMapRecord->scene1Finished)
            p = layerShare("Two") + 1.0f / 3.0f;
        else if (curMapRecord->isFinish)
            p = 1.0f;
        else
            p = layerShare("Three") + 2.0f / 3.0f;
    }
    p = std::clamp(p, 0.0f, 1.0f);
    Log::Info("返回的星星进度-->{0}", p);
    return p;
}

void GameMgr::ClearNumberPicDict()
{
    // Only the inner maps are emptied. The layer keys stay, so pointers handed out by
    // GetNumberPicDict remain valid and later lookups still succeed.
    for (auto& [key, pics] : NumberPicDict)
        pics.clear();
}

GameMgr::NumberPics* GameMgr::GetNumberPicDict(const std::string& TileKey)
{
    auto it = NumberPicDict.find(TileKey);
    return it == NumberPicDict.end() ? nullptr : &it->second;
}

GameMgr::NumberPics* GameMgr::GetRuningNumPicDict()
{
    return GetNumberPicDict(ConvertMapTypeToTileKey(runingMapType));
}

MapRecord::NumberFinished* GameMgr::GetRunningNumFinishedDict() const
{
    if (!curMapRecord)
        return nullptr;
    return curMapRecord->GetNumFinishedDict(ConvertMapTypeToTileKey(runingMapType));
}

void GameMgr::ClearCheckColFInishedDict()
{
    // The layer keys are kept here as well; AutoPainter::Update relies on finding the running
    // layer's set, even when it is empty.
    for (auto& [key, numbers] : checkColFInishedDict)
        numbers.clear();
}

std::set<int32_t>* GameMgr::GetCheckColFInishedDict(const std::string& TileKey)
{
    auto it = checkColFInishedDict.find(TileKey);
    return it == checkColFInishedDict.end() ? nullptr : &it->second;
}

void GameMgr::AdapterGameView(int)
{
    Camera* camera = MainCamera();
    if (m_PlayCamera)
        m_PlayCamera->Frame();
    else
    {
        camera->GetNode()->SetPosition({0.0f, -2.3f, -10.0f});
        // The orthographic size is half the visible height, so half the wanted width times the
        // aspect keeps that width on every screen. At 1080 by 1920 this is 4.5 * 16/9 = 8.
        camera->orthographicSize = ScreenAspectHeightOverWidth() * (GameViewWidth * 0.5f);
    }
    // Taken after either branch, so it holds the size the level view really starts with.
    cachedCameraSize = camera->orthographicSize;
}

void GameMgr::AdapterMapView(int bigLv)
{
    if (m_PlayCamera)
        m_PlayCamera->Release();
    if (m_LastTilesHint)
        m_LastTilesHint->Clear();
    Camera* camera = MainCamera();
    camera->GetNode()->SetPosition({0.0f, -8.2f, -10.0f});
    // As in the level view, the width is fixed and the height follows: 11.25 * 16/9 = 20 at 1080
    // by 1920. A pack of four levels then gets 20 - 8 = 12.
    float halfHeight = ScreenAspectHeightOverWidth() * (MapViewWidth * 0.5f);
    // A pack of four levels fills only a corner of the map grid: frame it closer.
    if (bigLv >= 1 && m_UserData && m_UserData->GetMapRecord().GetBigMapSize(bigLv) == 4)
        halfHeight = halfHeight + halfHeight * -0.4f;
    camera->orthographicSize = halfHeight;
}

void GameMgr::PlayMiusc(const std::string& name)
{
    // The player's switch is read only when a track starts, and nothing plays before the records
    // are loaded. StopMiusc ignores the switch, so music already playing can be stopped after it
    // is turned off.
    if (m_UserData && m_UserData->GetCommonRecord().Miusc() && soundOutput_)
        soundOutput_->PlayMusic(name, 1.0f);
}

void GameMgr::StopMiusc()
{
    if (soundOutput_)
        soundOutput_->StopMusic();
}

void GameMgr::PlaySound(const std::string& name)
{
    // Effects have their own switch, independent of the music one.
    if (m_UserData && m_UserData->GetCommonRecord().Sound() && soundOutput_)
        soundOutput_->PlayEffect(name, 1.0f);
}

void GameMgr::SaveUserData()
{
    // Does nothing before LoadRecord has created the player data.
    if (m_UserData)
        m_UserData->SaveUserData();
}
