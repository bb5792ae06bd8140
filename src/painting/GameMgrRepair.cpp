// Repairs of a level record that lost entries (a damaged or older save): what is rebuilt comes
// from the level's own tiles and from what the player's data still says was painted, and a
// colour number never counts as finished while one of its tiles is unpainted.
#include "painting/GameMgr.h"

#include "engine/core/Log.h"
#include "painting/GameReplay.h"
#include "painting/MapTypeConvert.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <algorithm>
#include <map>
#include <utility>

void GameMgr::RepairNumberFlag(MapRecord& mapRecord, const std::string& K, const std::string& N)
{
    Log::Error("记录丢失:数字的是否填过的记录,尝试找回-->" + N);
    MapRecord& current = curMapRecord ? *curMapRecord : mapRecord;
    if (const std::vector<TileRecord>* tiles = mapRecord.checkColDict[K].Find(N))
    {
        const bool all =
            std::all_of(tiles->begin(), tiles->end(), [](const TileRecord& r) { return r.isCol; });
        current.numberFinishedDict[K].Set(N, all);
        Log::Error("成功找回记录-->" + N);
    }
}

// A tile missing from its number's list (or whose whole list is gone) gets its entry back.
std::vector<TileRecord>& GameMgr::RecordOfTile(MapRecord& mapRecord, const std::string& K,
                                               const std::string& N, const std::string& pos)
{
    std::vector<TileRecord>& tiles = mapRecord.checkColDict[K][N];
    if (std::none_of(tiles.begin(), tiles.end(), [&](const TileRecord& r) { return r.pos == pos; }))
    {
        tiles.push_back(TileRecord{pos, WasPainted(K, N, pos)});
        Log::Error("新增一个记录-->" + N);
    }
    return tiles;
}

// What else the player's data says about one tile: its number or its layer finished, or a
// painted step of the level's replay.
bool GameMgr::WasPainted(const std::string& K, const std::string& N, const std::string& pos) const
{
    if (!curMapRecord)
        return false;
    const MapRecord& record = *curMapRecord;
    if (const MapRecord::NumberFinished* flags = loadedNumberFlags_.Find(K))
        if (const bool* finished = flags->Find(N); finished && *finished)
            return true;
    if ((K == TileMgr::Key_Tile1 && record.groundFinished) ||
        (K == TileMgr::Key_Tile2 && record.scene1Finished) || (K == TileMgr::Key_Tile3 && record.isFinish))
        return true;
    GameReplay* replay = GameReplay::InstanceNotAutoCreate();
    if (!replay)
        return false;
    const std::optional<ReplayData>* steps = std::as_const(replay->m_LvReplayData.m_allLevelPaintedSteps)
                                                 .Find(record.levelName.value_or(curLvName));
    const ReplayData::StepList* cells = steps && *steps ? (*steps)->GetPaintedSteps(K) : nullptr;
    return cells && std::find(cells->begin(), cells->end(), pos) != cells->end();
}

// The flags and the unfinished numbers follow the tiles as set up: a number is finished exactly
// when every one of its tiles shows painted.
void GameMgr::MatchNumberFlagsToTiles(MapRecord& record)
{
    for (const std::string& key : AllTileKeys)
    {
        TileMgr::TileGrid* grid = TileMgr::GetMapTiles(key);
        if (!grid)
            continue;
        std::map<int32_t, bool> painted;
        for (auto& column : *grid)
            for (ISOTileData* tile : column)
                if (tile)
                    painted.try_emplace(tile->number, true).first->second &= tile->isColor;
        MapRecord::NumberFinished& flags = record.numberFinishedDict[key];
        std::set<int32_t>& unfinished = checkColFInishedDict[key];
        for (const auto& [number, done] : painted)
        {
            const std::string N = std::to_string(number);
            if (const bool* stored = flags.Find(N); stored && *stored != done)
                Log::Error("Level {0}, layer {1}: number {2} was stored as {3} but its tiles say otherwise",
                           curLvName, key, number, *stored ? "finished" : "unfinished");
            flags.Set(N, done);
            if (done)
                unfinished.erase(number);
            else
                unfinished.insert(number);
        }
    }
}
