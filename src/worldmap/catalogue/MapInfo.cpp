/*
 * Holds the catalogue of packs and levels and answers lookups by pack id or level name. Pack ids
 * and levels are added one by one, and FillFromRows then adds how packs are presented and works
 * out their order. It lists only ids already given to AddBigMapID, so those calls come first. When
 * an entry is added twice, the first stays and the second is logged.
 */
#include "worldmap/catalogue/MapInfo.h"

#include "engine/core/Log.h"

void MapInfo::AddBigMapID(const std::string& strID)
{
    int32_t id = LevelInfo::ParseId(strID);
    if (!m_SortedAllMapIDs.emplace(id, id).second)
        Log::Error("Add Map ID fail-->" + std::to_string(id));
}

void MapInfo::AddLevelInfo(const std::string& BigLv, const std::string& lvName)
{
    // Called only for its check: it throws on a bad pack id before anything is stored. The pack
    // the level is filed under comes from lvName, through Init.
    LevelInfo::ParseId(BigLv);
    LevelInfo info;
    info.LvName = lvName;
    info.Init();
    AddLevelInfo(info);
}

void MapInfo::AddLevelInfo(const LevelInfo& info)
{
    // The first level of a pack creates that pack's entry.
    auto& levels = m_AllLevelInfos[info.n_BigLv];
    if (!levels.emplace(info.LvName, info).second)
        Log::Error("Add Map Info fail-->" + info.LvName);
}

void MapInfo::RemoveLevelInfo(const std::string& lvName)
{
    // Looks through every pack, as the name is not parsed here; a pack that loses its last level
    // keeps an empty entry.
    for (auto& [id, levels] : m_AllLevelInfos)
        levels.erase(lvName);
}

void MapInfo::AddBigMapInfo(const BigMapInfo& info)
{
    if (!m_BigMapInfos.emplace(info.mapID, info).second)
        Log::Error("重复添加BigMapInfo");
}

void MapInfo::AddMapSort(std::vector<int32_t> target)
{
    SortMapIDS = std::move(target);
}

void MapInfo::FillFromRows(const std::vector<PackRow>& rows)
{
    std::map<int32_t, int32_t> order;
    for (const PackRow& row : rows)
    {
        const int32_t id = row.info.mapID;
        // Stored before the checks below, so a pack left out of the order can still be found by
        // GetBigMapInfo.
        AddBigMapInfo(row.info);
        // A card without its pack would show an empty pack as finished.
        if (!m_SortedAllMapIDs.count(id))
        {
            Log::Error("pack list: pack {0} has no pack file that loads; it is not listed", id);
            continue;
        }
        // The map sorts by position while rows may come in any order: pack 7 at position 3 and
        // pack 9 at position 1 end up as 9, 7. When two share a position, the earlier row keeps
        // it.
        auto [first, added] = order.emplace(row.SortMaps, id);
        if (!added)
            Log::Error("pack list: packs {0} and {1} have the same position SortMaps = {2} (a duplicate); "
                       "pack {1} is not listed",
                       first->second, id, row.SortMaps);
    }
    std::vector<int32_t> ids;
    for (const auto& [sort, id] : order)
        ids.push_back(id);
    // Replaces the whole previous order, even with an empty one when no row qualifies.
    AddMapSort(std::move(ids));
}

const BigMapInfo* MapInfo::GetBigMapInfo(int32_t mapID) const
{
    auto it = m_BigMapInfos.find(mapID);
    return it == m_BigMapInfos.end() ? nullptr : &it->second;
}

std::string MapInfo::GetBigMapName(int32_t mapID) const
{
    // An unknown pack gives an empty name, the same answer as a pack whose name is empty.
    const BigMapInfo* info = GetBigMapInfo(mapID);
    return info ? info->Name : std::string();
}

bool MapInfo::HasLevel(const std::string& lvName) const
{
    for (const auto& [id, levels] : m_AllLevelInfos)
        if (levels.count(lvName))
            return true;
    return false;
}
