#pragma once
// Paint buckets, the start of the running recovery cycle and the star counters.
#include "player/RecordMap.h"

#include <cstdint>
#include <optional>
#include <string>

class EconomyRecord
{
public:
    int32_t CurrentStarPoint() const { return currentStarPoint; }
    void CurrentStarPoint(int32_t value) { currentStarPoint = value; }

    int32_t PaintBucket = 0;
    // Capacity bought on top of the configured upper limit.
    int32_t LimitBucket = 0;
    // UTC unix seconds at which the running recovery cycle started; "0" when none runs.
    std::optional<std::string> PBTriggerRecoverUnixTime;
    RecordMap<int32_t> MaptoUnLockedStar;
    RecordMap<int32_t> smallMapToUnLockedStar;

    // An absent stamp counts as running, so a new record is checked like a pending cycle.
    bool IsRunningPBTrigger() const { return PBTriggerRecoverUnixTime != "0"; }
    const std::optional<std::string>& GetPBTriggerRecoverUnixTime() const { return PBTriggerRecoverUnixTime; }
    void SetPBTriggerRecoverUnixTime(std::string unixTime) { PBTriggerRecoverUnixTime = std::move(unixTime); }

    int32_t GetStartPoint_Map(const std::string& mapID) { return MaptoUnLockedStar[mapID]; }
    void SetStarPoint_Map(const std::string& BigLvID, int32_t point)
    {
        MaptoUnLockedStar.Set(BigLvID, point);
    }
    int32_t GetStartPoint_SmallMap(const std::string& smallMapID)
    {
        return smallMapToUnLockedStar[smallMapID];
    }
    void SetStarPoint_SmallMap(const std::string& smallMapID, int32_t point)
    {
        smallMapToUnLockedStar.Set(smallMapID, point);
    }

private:
    int32_t currentStarPoint = 0;
};
