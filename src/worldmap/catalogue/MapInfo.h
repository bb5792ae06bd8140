#pragma once
// The catalogue of level packs: which packs and levels exist, the order the map panel lists
// them in, and how each pack is presented.
#include "worldmap/catalogue/BigMapInfo.h"
#include "worldmap/catalogue/LevelInfo.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class MapInfo
{
public:
    // Pack ids in listing order; this list, not the pack files, decides what the player sees.
    std::vector<int32_t> SortMapIDS;

    void AddBigMapID(const std::string& strID);
    void AddLevelInfo(const std::string& BigLv, const std::string& lvName);
    void AddLevelInfo(const LevelInfo& info);
    // The player's own pictures come and go during a run.
    void RemoveLevelInfo(const std::string& lvName);
    void AddBigMapInfo(const BigMapInfo& info);
    void AddMapSort(std::vector<int32_t> target);

    // One configuration row per pack in table order: (SortMaps, presentation). Only packs
    // registered from their pack files are listed; a row for a pack without its file, and a
    // row whose SortMaps an earlier row already took, are logged and left out of the list.
    struct PackRow
    {
        int32_t SortMaps = 0;
        BigMapInfo info;
    };
    void FillFromRows(const std::vector<PackRow>& rows);

    const BigMapInfo* GetBigMapInfo(int32_t mapID) const;
    const std::unordered_map<int32_t, BigMapInfo>& GetAllBigMapInfo() const { return m_BigMapInfos; }
    std::string GetBigMapName(int32_t mapID) const;
    bool HasLevel(const std::string& lvName) const;

private:
    std::map<int32_t, int32_t> m_SortedAllMapIDs;
    std::unordered_map<int32_t, std::unordered_map<std::string, LevelInfo>> m_AllLevelInfos;
    std::unordered_map<int32_t, BigMapInfo> m_BigMapInfos;
};
