#pragma once
// The paint-bucket economy: buckets held, capacity, recovery in cycles of real time (also while
// the app is closed), advert rewards and the star counters. Every change is announced on the
// event hub.
#include "engine/timer/CallbackTimer.h"
#include "player/EconomyPath.h"
#include "player/EconomySettings.h"
#include "shell/base/SceneSingleton.h"

#include <cstdint>
#include <functional>
#include <string>

class EconomyRecord;
class UserData;

class EconomyMgr : public SceneSingleton<EconomyMgr>
{
public:
    // Where OnInit finds the configuration row and the level manager's player data (nullptr
    // while there is no level manager). The boot sets them before the first Instance().
    struct Sources
    {
        std::function<EconomySettings()> settings;
        std::function<UserData*()> userData;
    };
    static void SetSources(Sources sources);

    void OnInit() override;
    void OnDestroy() override;

    // Buckets.
    int32_t GetPaintBucketNum() const;
    bool CanPaint() const;
    void ConsumePaintBucket();
    void AddPaintBucket(int32_t num, EconomyPath path);
    void GetBucketLimit(int32_t count);
    int32_t GetUperBucketLimit() const;
    bool IsPaintBucketFull() const;
    int32_t GetPBRecoverNum() const;
    int32_t GetAdBucket() const;
    int32_t GetAdStar() const;
    std::string GetPBFullUnixTime() const;
    int64_t GetPBFullUnixTime_seconds() const;

    // Recovery.
    void CheckRecover();
    void CancelTimer();
    void CancelPaintBucketRecover();
    void CheckPaintBucketRecover();
    void TriggerPaintBucketRecover(int64_t triggetTime);
    // Seconds from the unix time in the text to now; zero when it does not parse.
    static double CaculateElapsedTime(const std::string& unixTimeStr);

    // Stars.
    int32_t StartPoint() const;
    int32_t StarPoint_Map(const std::string& id);
    void AddStartPoint();
    void AddStartPoint_Map(const std::string& id);
    void AddStartPoint_SamllMap(const std::string& id, int32_t count);

    int32_t PBRecoverSecond = 300;
    int64_t mayLeftRecoverTime = 0;
    EconomySettings global;
    bool isTriggerPBRecover = false;
    TimerHandle PBRecoverTimer;
    // Owned by the player data, which outlives every scene object.
    EconomyRecord* m_economyRecord = nullptr;

private:
    void ReadOlderStamps();
    void CheckPaintBucketOffLineRevenu();
    void OnRecoverUpdate(int64_t triggetTime, float elapsed);
    void OnRecoverComplete();

    UserData* userData_ = nullptr;
    float oneSecond_ = 0;
};
