// The level manager builds a level from its pack record, dresses it as a world-map preview and
// reveals it with left-to-right sweeps.
#include "painting/GameMgr.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/runtime/LoadTaskPool.h"
#include "painting/CellKey.h"
#include "painting/LayerTiles.h"
#include "painting/LevelLayout.h"
#include "painting/MapTypeConvert.h"
#include "player/UserData.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/MapLayer.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace
{
// The sweep front crosses the level in this time and each tile it reaches then grows for
// kPopSeconds, so a tile met at the very end, at 0.4 s, is at full size about 0.7 s after the
// start, later than the sweep's own completion callback.
constexpr float kSweepSeconds = 0.4f;
constexpr float kPopSeconds = 0.3f;

// The diamond of one ground cell, its top corner at the tile's origin.
void AddGroundHitArea(ISOTileData* tile)
{
    auto* collider = tile->GetNode()->AddComponent<PolygonCollider2D>();
    const float w = TileMgr::tileWidthUnit * 0.5f;
    const float h = TileMgr::tileHeightUnit;
    // Points run from the top corner to the right, bottom and left ones; with a tile width of 2
    // and a height of 1 they are (0, 0), (1, -0.5), (0, -1) and (-1, -0.5).
    collider->points = {{0, 0}, {w, -h * 0.5f}, {0, -h}, {-w, -h * 0.5f}};
    collider->isTrigger = true;
    tile->m_collider = collider;
}

// Reuses the collider the tile already refers to, then one found on its node, and adds a new one
// only when both are missing. No outline is set here, so an existing collider keeps its own shape.
void UseSceneHitArea(ISOTileData* tile)
{
    PolygonCollider2D* collider = tile->m_collider;
    if (!collider)
        collider = tile->GetNode()->GetComponent<PolygonCollider2D>();
    if (!collider)
        collider = tile->GetNode()->AddComponent<PolygonCollider2D>();
    collider->isTrigger = true;
    tile->m_collider = collider;
}

void ScaleNode(Node* node, float s)
{
    node->SetLocalScale({s, s, s});
}
} // namespace

// The closure copies the name, the flags and the callback because the work may run after the
// caller's arguments are gone. It holds the manager by plain pointer, so the manager has to
// outlive the work.
Task<Node*> GameMgr::LoadConfigToCreateMapAsync(std::string levelName, bool showGroundTile,
                                                bool ShowSceneTile, bool addGroundCollider,
                                                bool addSceneCollider, DrawLink OnDrawLink)
{
    MapLoadTaskMgr* tasks = MapLoadTaskMgr::Instance();
    AssetLoadTask* task = tasks->CreateTask();
    // Named: GCC 12 relocates a closure made inside a co_await expression without moving it.
    AssetLoadTask::Work work =
        [this, levelName, showGroundTile, ShowSceneTile, addGroundCollider, addSceneCollider, OnDrawLink]
    {
        return LoadConfigToCreateMap(levelName, showGroundTile, ShowSceneTile, addGroundCollider,
                                     addSceneCollider, OnDrawLink);
    };
    Node* levelBase = co_await task->LoadTransAsync(std::move(work));
    // A failed build leaves its task out of the pool.
    tasks->Recycle(task);
    co_return levelBase;
}

// The old level is cleared before the new base is created, and curLvName and ActiveNumber are
// reset before the pack is read. When the record can't be read, the base node is still returned,
// with none of the build steps run on it.
Node* GameMgr::LoadConfigToCreateMap(const std::string& levelName, bool showGroundTile, bool ShowSceneTile,
                                     bool addGroundCollider, bool addSceneCollider,
                                     const DrawLink& OnDrawLink)
{
    Log::Info("加载SmallMap name:" + levelName);
    const std::string bigLv = BigLevelOf(levelName);
    curLvName = levelName;
    ActiveNumber = -1;
    m_TileMgr->Clear();
    Node* levelBase = m_TileMgr->CreateBase();
    ClearNumberPicDict();

    std::optional<LevelLayout> level = LevelPackReader::Read(levelName);
    if (!level)
        return levelBase;
    // The three steps depend on each other: scene tiles look up the ground tile of their cell as
    // their bottom, and scene parts look up the scene tiles they link to and read their numbers.
    BuildGround(bigLv, showGroundTile, addGroundCollider, *level);
    BuildSceneTiles(*level);
    // Hidden tiles are scaled to zero rather than deactivated, because the reveal in ShowMapAct
    // tweens the scale up to 1.
    if (!ShowSceneTile)
        for (const std::string& key : TileKeys)
            ForEachTile(key, [](ISOTileData* tile) { ScaleNode(tile->GetNode(), 0); });
    BuildSceneParts(bigLv, addSceneCollider, OnDrawLink, *level);
    return levelBase;
}

// Works in two passes: visibility and hit areas go to every tile of the grid, while numbers and
// colours go only to cells that have a record. A tile without a record is therefore still hidden
// or tappable as asked, but its number is left alone.
void GameMgr::BuildGround(const std::string& bigLv, bool showGroundTile, bool addGroundCollider,
                          const LevelLayout& level)
{
    TileMgr::TileGrid& grid = *TileMgr::GetMapTiles(TileMgr::Key_Tile1);
    for (auto& column : grid)
        for (ISOTileData* tile : column)
        {
            if (!tile)
                continue;
            if (!showGroundTile)
                ScaleNode(tile->GetNode(), 0);
            if (addGroundCollider)
                AddGroundHitArea(tile);
        }
    TileResMgr* res = TileResMgr::Instance;
    for (const LevelLayout::Ground& record : level.ground)
    {
        ISOTileData* tile = grid[record.x][record.y];
        if (!tile)
            continue;
        if (res)
            tile->SetNumberInEditor(record.num, *res);
        else
            tile->number = record.num;
        // A record without a colour name has given the tile its number by now; it just gets no
        // colour sprite and no entry in the picture dictionary.
        if (record.colorName.empty())
            continue;
        tile->SetTileColor(res ? res->TryGetSpriteByName(record.colorName, bigLv) : nullptr);
        tile->TileKey = TileMgr::Key_Tile1;
        // The first colour name seen for a number wins: records (3, "a") and then (3, "b") leave
        // "3" mapped to "a".
        NumberPicDict["One"].try_emplace(std::to_string(record.num), record.colorName);
    }
}

void GameMgr::BuildSceneTiles(const LevelLayout& level)
{
    TileResMgr* res = TileResMgr::Instance;
    for (const LevelLayout::SceneTile& record : level.sceneTiles)
    {
        std::optional<Vec2Int> cell = ParseCellKey(record.cellKey);
        ISOTileData* bottom = cell ? (*TileMgr::GetMapTiles(TileMgr::Key_Tile1))[cell->x][cell->y] : nullptr;
        Node* tileTemplate = res && record.type ? res->GetTileObj(*record.type) : nullptr;
        auto* top = tileTemplate ? tileTemplate->GetComponent<ISOTileData>() : nullptr;
        // Three cases end here: no resource manager, a record without a type, and a template
        // without tile data. The record is logged and skipped, and the remaining ones are still
        // built.
        if (!top)
        {
            Log::Error("恢复白块失败");
            continue;
        }
        tileTemplate->SetPosition({-1000, 0, 0});
        ISOTileData* tile =
            m_TileMgr->AddTileToSceneMap(bottom, top, MapLayer::MapSceneLayer, record.layerKey);
        if (!tile)
            continue;
        // Dereferencing res is valid here because a template, and so this tile, can only have come
        // from a non-null res.
        tile->SetNumberInEditor(record.num, *res);
        UseSceneHitArea(tile);
    }
}

// Each record is handled in two stages, placing the part and then linking it to the scene tile
// that reveals and paints it. A part without a link tile is placed and registered but gets no tile
// and no picture entry.
void GameMgr::BuildSceneParts(const std::string& bigLv, bool addSceneCollider, const DrawLink& OnDrawLink,
                              const LevelLayout& level)
{
    TileResMgr* res = TileResMgr::Instance;
    for (const LevelLayout::Part& record : level.parts)
    {
        ISOSceneData* part = m_TileMgr->CreateScenePart(
            res ? res->TryGetSpriteByName(record.name, bigLv) : nullptr, addSceneCollider);
        if (part)
        {
            part->SceneKey = record.sceneKey;
            Node* node = part->GetNode();
            node->SetName(record.name);
            node->SetLocalPosition({record.x, record.y, 0});
            part->initPos = {record.x, record.y};
            // Only positive values override what CreateScenePart set up, so 0 means "not given"
            // for both scale and sorting order. The scale is also kept in initScale, since the
            // reveal grows the part back to that size after SetUpTile has shrunk it to zero.
            if (record.s > 0)
            {
                part->initScale = record.s;
                ScaleNode(node, record.s);
            }
            if (record.o > 0)
                part->defaultSp->sortingOrder = record.o;
            TileMgr::AddScenePart(part, record.sceneKey);
        }
        if (record.linkTile.empty())
            continue;
        // Parts of Key_Scene1 link to tiles of Key_Tile2; a part with any other scene key is
        // looked up in Key_Tile3.
        const std::string& layerKey =
            record.sceneKey == TileMgr::Key_Scene1 ? TileMgr::Key_Tile2 : TileMgr::Key_Tile3;
        ISOTileData* tile = GridTileAt(layerKey, record.linkTile);
        if (!part || !tile)
            continue;
        // A caller that passes OnDrawLink takes over the linking entirely: linkTile and the tile's
        // list of parts are then not touched here.
        if (OnDrawLink)
            OnDrawLink(part, tile);
        else
        {
            part->linkTile = tile;
            tile->AddScene(part);
        }
        NumberPicDict[layerKey].try_emplace(std::to_string(tile->number), record.name);
    }
}

void GameMgr::ShowMapPreview()
{
    ClearCheckColFInishedDict();
    // A preview only repairs what a damaged record lost: a record it leaves as it was stays
    // unchanged for the saves, which then copy its last text.
    RecordMap<MapRecord>* levels = m_UserData ? &m_UserData->GetMapRecord().m_MapRecord : nullptr;
    // A value of 0 switches the comparison off: no copy is made and the record isn't marked
    // unchanged at the end. The value and the copy are both taken before the preview starts,
    // because its repairs can write to the record.
    const uint64_t unchangedSince = levels ? levels->UnchangedSince(curLvName) : 0;
    const MapRecord* found = levels ? std::as_const(*levels).Find(curLvName) : nullptr;
    const std::optional<MapRecord> before =
        unchangedSince && found ? std::optional<MapRecord>(*found) : std::nullopt;
    curMapRecord = levels ? levels->Find(curLvName) : nullptr;
    // Keeps the flags as they were loaded. WasPainted takes them as evidence for lost tile
    // entries, so it must not see flags that the repairs themselves have filled in meanwhile.
    if (curMapRecord)
        loadedNumberFlags_ = curMapRecord->numberFinishedDict;
    ShowPreviewTiles();
    if (before && curMapRecord && *curMapRecord == *before)
        levels->MarkUnchangedSince(curLvName, unchangedSince);
}

void GameMgr::ShowPreviewTiles()
{
    for (const std::string& key : AllTileKeys)
    {
        const bool ground = key == TileMgr::Key_Tile1;
        const MapType type = ConvertTileKeyToMapType(key);
        ForEachTile(key,
                    [&](ISOTileData* tile)
                    {
                        if (ground)
                            tile->HideNumber();
                        else
                            tile->GetNode()->SetActive(false);
                        if (!curMapRecord)
                        {
                            if (ground)
                            {
                                ScaleNode(tile->GetNode(), 1);
                                tile->SetGray(true);
                            }
                            else
                                for (ISOSceneData* part : tile->GetScenes())
                                    part->SetGray(true);
                            return;
                        }
                        // The callback only marks the tile as coloured instead of painting it,
                        // which is enough for the check below to leave it out of the greying. The
                        // call can still repair lost entries in the record.
                        OnRecoverCol(*curMapRecord, tile, type, false,
                                     [](ISOTileData* t) { t->isColor = true; });
                        if (tile->isColor)
                            return;
                        if (ground)
                            tile->SetGray(true);
                        else
                            for (ISOSceneData* part : tile->GetScenes())
                                part->SetGray(true);
                    });
    }
}

void GameMgr::ShowMapPreviewInEditor()
{
    for (const std::string& key : AllTileKeys)
    {
        const bool ground = key == TileMgr::Key_Tile1;
        ForEachTile(key,
                    [ground](ISOTileData* tile)
                    {
                        if (ground)
                            tile->HideNumber();
                        else
                            tile->GetNode()->SetActive(false);
                    });
    }
}

// Sweeps the layers the player has reached: ground alone, ground and first scene layer once the
// ground is finished, or all three once the first scene layer is too. The sweeps are started
// together, and only the last one carries onFinished so that it fires once. Without a current
// record nothing starts and onFinished isn't called.
void GameMgr::ShowMap(Action onFinished)
{
    if (!curMapRecord)
        return;
    if (curMapRecord->isFinish || curMapRecord->scene1Finished)
    {
        ShowMapAct(MapType::MapGround);
        ShowMapAct(MapType::MapScene);
        ShowMapAct(MapType::MapScene2, std::move(onFinished));
    }
    else if (curMapRecord->groundFinished)
    {
        ShowMapAct(MapType::MapGround);
        ShowMapAct(MapType::MapScene, std::move(onFinished));
    }
    else
        ShowMapAct(MapType::MapGround, std::move(onFinished));
}

void GameMgr::ShowMapAct(MapType mt, Action onFinished)
{
    TileMgr::TileGrid* ground = TileMgr::GetMapTiles(TileMgr::Key_Tile1);
    // These two ground cells mark the left and right ends of the sweep for all layers, so the grid
    // has to reach index 7 in both directions. If either tile or the base is missing, nothing is
    // swept and onFinished runs at once.
    ISOTileData* left = (*ground)[0][7];
    ISOTileData* right = (*ground)[7][0];
    Node* levelBase = m_TileMgr->LevelBase();
    if (!left || !right || !levelBase)
    {
        if (onFinished)
            onFinished();
        return;
    }
    const float firstX = left->GetNode()->Position().x;
    const float endX = right->GetNode()->Position().x;
    const std::string key = ConvertMapTypeToTileKey(mt);
    // The position lives on the heap because the tween goes on after this method returns; the
    // callbacks share ownership, which keeps the raw pointer given to the tween valid.
    auto sweep = std::make_shared<float>(firstX);
    auto popTiles = [key, sweep, levelBase]
    {
        // The registries may already describe another level.
        if (!TileMgr::instance || TileMgr::instance->LevelBase() != levelBase)
            return;
        ForEachTile(key,
                    [&](ISOTileData* tile)
                    {
                        // The front moves on with every update and IsAct lets each tile pop just
                        // once. Sweeping from x = -4 to 4, the front is at -2 after 0.1 s, so
                        // tiles at -2 or further left have started by then.
                        if (tile->IsAct || tile->GetNode()->Position().x > *sweep)
                            return;
                        tile->IsAct = true;
                        PolygonCollider2D* collider = tile->m_collider;
                        // Remembers whether the collider was on, so that one switched off earlier,
                        // as on a painted scene tile, isn't switched back on when the pop ends.
                        const bool paused = collider && collider->Enabled();
                        // No taps on a tile while it pops in.
                        if (paused)
                            collider->SetEnabled(false);
                        TweenService::Scale(tile->GetNode(), 1.0f, kPopSeconds)
                            ->OnComplete(
                                [collider, paused]
                                {
                                    if (paused)
                                        collider->SetEnabled(true);
                                });
                        for (ISOSceneData* part : tile->GetScenes())
                            TweenService::Scale(part->GetNode(), part->initScale, kPopSeconds);
                    });
    };
    TweenService::To(
        sweep.get(), [sweep] { return *sweep; }, [sweep](float v) { *sweep = v; }, endX, kSweepSeconds)
        ->SetEase(Ease::Linear)
        ->SetLink(levelBase)
        ->OnUpdate(popTiles)
        ->OnComplete(
            [onFinished = std::move(onFinished)]
            {
                if (onFinished)
                    onFinished();
            });
}

void GameMgr::ShowMapSceneEmpty(MapType _mapType)
{
    // While a scene layer is shown the ground must not take the taps meant for the scene tiles.
    if (_mapType != MapType::MapGround)
        HideMapCollider(TileMgr::Key_Tile1);
    ForEachTile(ConvertMapTypeToTileKey(_mapType),
                [](ISOTileData* tile) { tile->GetNode()->SetActive(true); });
    ShowMapAct(_mapType);
}

void GameMgr::HideMapCollider(const std::string& TileKey)
{
    ForEachTile(TileKey,
                [](ISOTileData* tile)
                {
                    if (tile->m_collider)
                        tile->m_collider->SetEnabled(false);
                });
}
