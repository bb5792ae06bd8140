#pragma once
// Level progress of the player: one MapRecord per opened level, the finished-level count and the
// last opened pack.
#include "player/MapRecord.h"
#include "player/RecordMap.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UserRecord
{
public:
    // The level names of a pack by big level id; empty when the pack is missing.
    using PackLevelSource = std::function<std::vector<std::string>(const std::string& bigLv)>;
    // Set once the level packs are loaded; until then every pack counts as missing.
    static void SetPackLevelSource(PackLevelSource source);
    // The most stars a level earns, by its name (a picture of the player's own is all ground:
    // one); set once at start. Without it every level earns one a layer, three.
    using StarLimit = std::function<int(const std::string& levelName)>;
    static void SetStarLimit(StarLimit limit);
    // The stars of a level with `layerStars` of its layers painted (MapRecord::GetStarCount),
    // within its limit.
    static int StarsOf(const std::string& levelName, int layerStars);

    bool isInitTotalFinishedLvNum = false;
    int32_t totalFinishedLvNum = 0;
    RecordMap<MapRecord> m_MapRecord;
    int32_t lastBigLv = 0;

    MapRecord* GetLevelRecord(const std::string& levelName);
    const MapRecord* GetLevelRecord(const std::string& levelName) const;
    bool DelRecord(const std::string& lvName);

    int32_t GetTotalFinishedLvNum() const { return totalFinishedLvNum; }
    void AddFinishedLvNum() { ++totalFinishedLvNum; }
    // A finished level's record is gone; the count never goes below none.
    void RemoveFinishedLvNum() { totalFinishedLvNum = std::max(0, totalFinishedLvNum - 1); }
    // Derives the count from the map records, once per record.
    void InitTotalFinishedLvNum();

    bool CheckBigMapFinish(const std::string& BigLv) const;
    float GetBigMapProgress(const std::string& BigLv) const;
    int GetBigMapTotalStar(const std::string& BigLv) const;
    int GetBigMapSize(int BigLv) const;
};
