// The rules of play inside a level: set-up from the player's record, choosing a colour, taps
// and drags, and when a number, a layer and the level count as finished.
#include "painting/GameMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timer/FrameRoutines.h"
#include "painting/ColourGlyphs.h"
#include "painting/GameReplay.h"
#include "painting/LastTilesHint.h"
#include "painting/LayerTiles.h"
#include "painting/MapTypeConvert.h"
#include "painting/PlayCamera.h"
#include "player/EconomyMgr.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "telemetry/StatisticsHelper.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"

#include <algorithm>

namespace
{
constexpr Color kHighlight = Color::FromBytes(255, 235, 4);

// Missing flags count as finished, and so does an empty set, since all_of is true for an empty
// range. That lets a layer without any numbers pass as done; {3: true, 5: false} gives false.
bool AllTrue(const MapRecord::NumberFinished* flags)
{
    if (!flags)
        return true;
    return std::all_of(flags->begin(), flags->end(), [](const auto& entry) { return entry.second; });
}

// Scene tiles carry no colour sprite of their own: their unpainted look is their placeholder.
void ShowUnpainted(ISOTileData* tile, float offsetY)
{
    if (tile->colorSp)
    {
        tile->BeforePaint(offsetY);
        return;
    }
    tile->painted = false;
    if (tile->defaultSp)
    {
        tile->defaultSp->SetEnabled(true);
        tile->defaultSp->color = Color::White();
    }
}
} // namespace

// Prepares the built level for play. The order matters: tiles are restored from the record first,
// the number flags are then matched to the tiles, the layer flags are derived from the number
// flags, and the layer to paint is chosen from those.
void GameMgr::BeforePaint()
{
    RestTileNum();
    ClearCheckColFInishedDict();
    if (!m_UserData)
    {
        Log::Error("BeforePaint: the player records are not loaded");
        return;
    }
    UserRecord& records = m_UserData->GetMapRecord();
    curMapRecord = records.GetLevelRecord(curLvName);
    const bool newLevel = curMapRecord == nullptr;
    if (newLevel)
    {
        MapRecord created;
        created.levelName = curLvName;
        created.isFinish = false;
        records.m_MapRecord.Set(curLvName, std::move(created));
        // The new record was moved into the store, so it is fetched again; curMapRecord has to
        // point at the stored one for later painting to be kept.
        curMapRecord = records.GetLevelRecord(curLvName);
    }
    // The replay steps are filed under this name, and the fallback to curLvName used there covers
    // only a missing name, not an empty one.
    if (!curMapRecord->levelName || curMapRecord->levelName->empty())
        curMapRecord->levelName = curLvName;
    // Has to come before the tiles are set up, because restoring them may add flags to the record.
    loadedNumberFlags_ = curMapRecord->numberFinishedDict;

    for (const std::string& key : AllTileKeys)
    {
        const MapType type = ConvertTileKeyToMapType(key);
        ForEachTile(key, [&](ISOTileData* tile) { SetUpTile(tile, type, newLevel); });
    }
    MatchNumberFlagsToTiles(*curMapRecord);
    FixedCheckFinish(*curMapRecord);
    if (curMapRecord->groundFinished)
    {
        // With the ground done, play resumes on the first scene layer, or on the second when the
        // first is done too. A fully finished level also lands on the second.
        runingMapType = curMapRecord->scene1Finished ? MapType::MapScene2 : MapType::MapScene;
        HideMapCollider(TileMgr::Key_Tile1);
    }
    else
        runingMapType = MapType::MapGround;
    GameReplay::Instance()->ClearPaintedStep();
    swipe_.Clear();
    GameResponse::OnMapStart.Invoke(*curMapRecord);
    GameResponse::OnBeginPaintedProgress.Invoke(CaculatePaintedProgress());
}

void GameMgr::SetUpTile(ISOTileData* tile, MapType type, bool newLevel)
{
    OnRecoverCol(*curMapRecord, tile, type, newLevel,
                 [this, type](ISOTileData* restored) { ColorTile(restored, type, false); });
    // A finished level shows every tile painted, whatever its own entry says, and
    // MatchNumberFlagsToTiles then sees all its numbers as finished.
    if (curMapRecord->isFinish)
        ColorTile(tile, type, false);
    CaculateTiledNum(tile);
    if (!tile->isColor)
        ShowUnpainted(tile, offsetY);
    else if (type != MapType::MapGround && tile->m_collider)
        tile->m_collider->SetEnabled(false);
    for (ISOSceneData* part : tile->GetScenes())
    {
        // Parts start at zero size whether painted or not; ShowMapAct grows them to their
        // initScale.
        part->GetNode()->SetLocalScale({0, 0, 0});
        if (!tile->isColor)
            part->BeforePaint(offsetY);
    }
}

// Restores one tile from the record and reports it through OnColorData if it was painted. Along
// the way it fills the set of unfinished numbers for the layer, which CheckFinishCol later empties
// to tell when the layer is done.
void GameMgr::OnRecoverCol(MapRecord& mapRecord, ISOTileData* targetTile, MapType _mapType, bool newLevel,
                           const ColorAction& OnColorData)
{
    const std::string K = ConvertMapTypeToTileKey(_mapType);
    const std::string N = std::to_string(targetTile->number);
    const std::string pos = targetTile->iso_pos_str();
    MapRecord& current = curMapRecord ? *curMapRecord : mapRecord;
    MapRecord::NumberFinished& F = current.numberFinishedDict[K];
    MapRecord::NumberTiles& C = mapRecord.checkColDict[K];
    std::set<int32_t>& U = checkColFInishedDict[K];

    // A new level has nothing to restore, so entries are created instead: three tiles of number 5
    // give three unpainted entries under "5", one false flag and a single 5 in the unfinished set.
    // Entries are appended unchecked, so each tile may pass here only once per record.
    if (newLevel)
    {
        C[N].push_back(TileRecord{pos, false});
        if (!F.Contains(N))
            F.Set(N, false);
        U.insert(targetTile->number);
        return;
    }
    // The flag is repaired first because the unfinished set below is filled from it, and from the
    // list as it stands before RecordOfTile adds this tile's entry.
    if (!F.Contains(N))
        RepairNumberFlag(mapRecord, K, N);
    if (!U.contains(targetTile->number))
        if (const bool* finished = F.Find(N); finished && !*finished)
            U.insert(targetTile->number);
    const std::vector<TileRecord>* tiles = &RecordOfTile(mapRecord, K, N, pos);
    const bool painted =
        std::any_of(tiles->begin(), tiles->end(),
                    [&](const TileRecord& record) { return record.pos == pos && record.isCol; });
    if (painted)
    {
        current.isPaintedOneGrid = true;
        if (OnColorData)
            OnColorData(targetTile);
    }
}

// Layers are checked in playing order and the check stops at the first unfinished one, leaving the
// later flags as stored. With the ground all true and the second layer at {4: false},
// groundFinished becomes true, scene1Finished false, and isFinish isn't touched.
void GameMgr::FixedCheckFinish(MapRecord& _maprecord)
{
    _maprecord.groundFinished = AllTrue(_maprecord.GetNumFinishedDict(TileMgr::Key_Tile1));
    if (!_maprecord.groundFinished)
        return;
    _maprecord.scene1Finished = AllTrue(_maprecord.GetNumFinishedDict(TileMgr::Key_Tile2));
    if (!_maprecord.scene1Finished)
        return;
    _maprecord.isFinish = AllTrue(_maprecord.GetNumFinishedDict(TileMgr::Key_Tile3));
}

void GameMgr::HighLightTiles(int number, MapType type)
{
    if (curMapRecord && curMapRecord->isFinish)
        return;
    const std::shared_ptr<const Sprite> glyph = ColourBlindGlyph(number);
    ForEachTile(ConvertMapTypeToTileKey(type),
                [number, &glyph](ISOTileData* tile)
                {
                    // Painted tiles and tiles of other numbers go back to white and lose their
                    // glyph, so choosing a number also clears the previous highlight.
                    const bool lit = tile->number == number && !tile->isColor;
                    if (tile->defaultSp)
                        tile->defaultSp->color = lit ? kHighlight : Color::White();
                    tile->ShowGlyph(lit ? glyph : nullptr);
                });
    // Compared before ActiveNumber is overwritten, as the hint needs to know whether the same
    // number was chosen again.
    const bool again = number == ActiveNumber;
    ActiveNumber = number;
    if (m_LastTilesHint)
        m_LastTilesHint->OnChosen(number, type, again);
}

bool GameMgr::ColourBlind() const
{
    return m_UserData && m_UserData->GetCommonRecord().ColourBlind();
}

std::shared_ptr<const Sprite> GameMgr::ColourBlindGlyph(int number) const
{
    const std::string name = ColourGlyphs::SpriteName(number);
    if (!ColourBlind() || name.empty() || !TileResMgr::Instance)
        return nullptr;
    return TileResMgr::Instance->TryGetSpriteByName(name, BigLevelOf(curLvName));
}

void GameMgr::OnUpdate()
{
    if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButton(0))
        return;
    if (!GameState::IsGame() || !curMapRecord || curMapRecord->isFinish)
        return;
    // The fingers of a pinch or pan move the view; they do not paint.
    if (m_PlayCamera && m_PlayCamera->BlocksPainting())
        return;
    const Vec3 pointer = Input::mousePosition();
    // Only unpainted tiles of the chosen number are queued. One may be painted right away below,
    // so a single tap shows its result in the same frame.
    for (ISOTileData* tile :
         swipe_.MoveTo({pointer.x, pointer.y}, Input::GetMouseButtonDown(0), Time::frameCount()))
        if (tile->number == ActiveNumber && !tile->isColor)
            swipe_.Queue(*tile);
    PaintSwiped();
    // What a fast swipe crossed is painted over the next frames, after the finger too.
    if (swipe_.HasQueued() && !FrameRoutines::Get().IsRunning(swipeRoutine_))
        swipeRoutine_ = FrameRoutines::Get().Start(
            [this]
            {
                PaintSwiped();
                return swipe_.HasQueued();
            });
}

// Paints at most one tile per frame. The input update and the frame routine can both call this
// within a frame, and paintedFrame_ stops the second call; five queued tiles thus take at least
// five frames.
void GameMgr::PaintSwiped()
{
    const int64_t frame = Time::frameCount();
    if (paintedFrame_ == frame)
        return;
    while (ISOTileData* target = swipe_.TakeNext())
    {
        if (!GameState::IsGame() || !curMapRecord || curMapRecord->isFinish)
            break;
        // Things may have changed since the tile was queued, such as the chosen number or the tile
        // itself. Such a tile is dropped and the next one tried in the same frame.
        if (target->number != ActiveNumber || target->isColor)
            continue;
        if (!EconomyMgr::Instance()->CanPaint())
        {
            // Emptying the queue ends the frame routine, so the shortage is announced once and not
            // again for every tile still waiting.
            swipe_.Clear();
            GameResponse::OnPaintBucketPoor.Invoke();
            return;
        }
        paintedFrame_ = frame;
        OnClickTile(target, runingMapType);
        return;
    }
    swipe_.Clear();
}

void GameMgr::OnClickTile(ISOTileData* targetTile, MapType _MapType)
{
    // Painting needs an open level's record to write into.
    if (!curMapRecord || !targetTile)
        return;
    GameReplay::Instance()->AddPaintedStep(curMapRecord->levelName.value_or(curLvName), targetTile->TileKey,
                                           targetTile->iso_pos_str());
    addTilePaintedNum(targetTile->TileKey);
    GameResponse::OnPaintedProgress.Invoke(CaculatePaintedProgress());
    EconomyMgr::Instance()->ConsumePaintBucket();
    // Both bounds are inclusive, so the sounds run from "note1" to "note10".
    PlaySound("note" + std::to_string(std::uniform_int_distribution<int>(1, 10)(random_)));
    ColorTile(targetTile, _MapType, true);
    if (!CheckFinishCol(targetTile, _MapType))
    {
        if (m_LastTilesHint)
            m_LastTilesHint->OnPainted(targetTile->number, _MapType);
        return;
    }
    if (m_LastTilesHint)
        m_LastTilesHint->Clear();
    FinishLayer(_MapType);
}

// Sets the finished flag of one layer and moves play on to the next. After the last layer
// runingMapType stays where it is and isFinish is what stops further painting.
void GameMgr::MarkLayerFinished(MapType type)
{
    switch (type)
    {
    case MapType::MapGround:
        curMapRecord->groundFinished = true;
        runingMapType = MapType::MapScene;
        break;
    case MapType::MapScene:
        curMapRecord->scene1Finished = true;
        runingMapType = MapType::MapScene2;
        break;
    case MapType::MapScene2:
        curMapRecord->isFinish = true;
        break;
    }
}

bool GameMgr::LayerHasTiles(MapType type)
{
    bool any = false;
    ForEachTile(ConvertMapTypeToTileKey(type), [&any](ISOTileData*) { any = true; });
    return any;
}

void GameMgr::FinishLayer(MapType type)
{
    ActiveNumber = -1;
    MarkLayerFinished(type);
    // A layer with nothing to paint (a player's own picture is all ground) is done once reached.
    while (!curMapRecord->isFinish && !LayerHasTiles(runingMapType))
        MarkLayerFinished(runingMapType);
    if (!curMapRecord->isFinish)
    {
        GameResponse::OnTileLayerFinshed.Invoke(type);
        return;
    }
    // Copies: the handlers below may build another level.
    const std::string lvName = curLvName;
    const std::string bigLv = BigLevelOf(lvName);
    m_UserData->GetMapRecord().AddFinishedLvNum();
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene2);
    GameResponse::OnLevelFinished.Invoke(lvName, bigLv);
    StatisticsHelper::GameFinished(lvName, true);
    if (GameResponse::CheckBigLvFinished(bigLv))
        StatisticsHelper::CompleteBigMap(bigLv);
}

// Ground tiles carry their own colour, while a scene tile shows its paint through the parts linked
// to it. A painted scene tile also gives up its collider, so it takes no more hits.
void GameMgr::ColorTile(ISOTileData* targetTile, MapType _mapType, bool animate)
{
    targetTile->isColor = true;
    if (_mapType == MapType::MapGround)
    {
        targetTile->PaintGround(animate, offsetY);
        return;
    }
    if (targetTile->m_collider)
        targetTile->m_collider->SetEnabled(false);
    targetTile->PaintScene();
    for (ISOSceneData* part : targetTile->GetScenes())
        part->Paint(animate, offsetY);
}

// Marks the tile in the record and returns true only when no unfinished number is left in the
// layer. With 4 and 7 open and two tiles of 4, the first returns false early; the second closes 4
// and raises OnNumberFinished, but the result is still false because 7 remains.
bool GameMgr::CheckFinishCol(ISOTileData* targetTile, MapType _mapType)
{
    const std::string K = ConvertMapTypeToTileKey(_mapType);
    const std::string N = std::to_string(targetTile->number);
    std::set<int32_t>& U = checkColFInishedDict[K];
    MapRecord::NumberTiles* C = curMapRecord->GetCheckColDict(K);
    std::vector<TileRecord>* tiles = C ? C->Find(N) : nullptr;
    if (!tiles)
        return U.empty();
    const std::string pos = targetTile->iso_pos_str();
    if (auto it =
            std::find_if(tiles->begin(), tiles->end(), [&](const TileRecord& r) { return r.pos == pos; });
        it != tiles->end())
        it->isCol = true;
    if (std::any_of(tiles->begin(), tiles->end(), [](const TileRecord& r) { return !r.isCol; }))
        return false;
    if (U.erase(targetTile->number) > 0)
        Log::Info("{0}层-->数字{1}刷完", MapTypeName(_mapType), targetTile->number);
    if (MapRecord::NumberFinished* F = curMapRecord->GetNumFinishedDict(K); F && F->Contains(N))
        F->Set(N, true);
    GameResponse::OnNumberFinished.Invoke(_mapType, targetTile->number);
    return U.empty();
}
