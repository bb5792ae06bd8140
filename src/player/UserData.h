#pragma once
// Everything the game remembers about the player: the five records, each stored as one JSON
// text under its own key, loaded once at boot and written back at pause and quit.
#include "player/CommonRecord.h"
#include "player/DailyRecord.h"
#include "player/EconomyRecord.h"
#include "player/RecordJson.h"
#include "player/TutorialRecord.h"
#include "player/UserRecord.h"

#include <optional>
#include <string>

class IRecordStore;

class UserData
{
public:
    static constexpr const char* UserMapRecord_Key = "UserMapRecord";
    static constexpr const char* CommonRecord_Key = "CommonRecord";
    static constexpr const char* TutorialRecord_Key = "TutorialRecord";
    static constexpr const char* EconomyRecord_Key = "EconomyRecord";
    static constexpr const char* DailyRecord_Key = "DailyRecord";
    static constexpr const char* processOldPlayerStar_Key = "processOldPlayerStar";
    static constexpr const char* processOldPlayerStar_Key2 = "processOldPlayerStar2";
    static constexpr const char* processOldPlayerStar_Key3 = "processOldPlayerStar_Key4";

    // `newPlayerBuckets` is the bucket count of an economy record created by the load (the
    // configured base capacity). The store must outlive this object.
    UserData(IRecordStore& store, int32_t newPlayerBuckets);

    void LoadUserData();
    // Writes all five records and commits them together; false when the store refused.
    bool SaveUserData();
    bool SaveMapRecord();
    bool SaveCommonRecord();
    bool SaveTutorialRecord();
    bool SaveEconomyRecord();

    UserRecord& GetMapRecord() { return m_UserMapRecord; }
    // A level's record to look at. Unlike GetMapRecord().GetLevelRecord() it leaves the level
    // unchanged for the saves, which then copy its last text.
    const MapRecord* FindLevelRecord(const std::string& levelName) const
    {
        return m_UserMapRecord.GetLevelRecord(levelName);
    }
    CommonRecord& GetCommonRecord() { return m_CommonRecord; }
    TutorialRecord& GetTutorialRecord() { return m_TutorialRecord; }
    EconomyRecord& GetEconomyReocrd() { return m_EconomyRecord; }
    DailyRecord& GetDailyRecord() { return m_DailyRecord; }
    const DailyRecord& GetDailyRecord() const { return m_DailyRecord; }

    bool IsFirstOpen() const { return m_CommonRecord.firstOpen; }
    const std::string& GetOffLineUnixTime() const { return m_CommonRecord.offLineUnixTime; }
    void SetLastBigLv(int bigLv) { m_UserMapRecord.lastBigLv = bigLv; }
    int GetLastBigLv() const { return m_UserMapRecord.lastBigLv; }
    bool CheckBigMapFinish(const std::string& BigLv) const
    {
        return m_UserMapRecord.CheckBigMapFinish(BigLv);
    }
    float GetBigMapProgress(const std::string& BigLv) const
    {
        return m_UserMapRecord.GetBigMapProgress(BigLv);
    }
    const std::optional<std::string>& GetPBTriggerRecoverUnixTime() const
    {
        return m_EconomyRecord.GetPBTriggerRecoverUnixTime();
    }
    void SetPBTriggerRecoverUnixTime(std::string unixTime)
    {
        m_EconomyRecord.SetPBTriggerRecoverUnixTime(std::move(unixTime));
    }

    // Remove one entry; only when something was removed is that record saved and true returned.
    // A finished level's record gone takes one off the finished-level count.
    bool DelMapRecord(const std::string& lvName);
    bool DelTutorialRecord(TutorialID id);

    // Maintenance: drop stored keys and commit; the records in memory stay as they are.
    void DelAllMapRecord();
    void DelAllCommonRecord();
    void DelAllTutorialRecord();
    void DelAllEconomyRecord();
    void DelAll();

private:
    enum class Loaded
    {
        // No value under the key: a new record.
        Absent,
        Whole,
        // Damaged: what read is taken, the text is kept aside.
        Salvaged,
    };
    template <typename Record>
    Loaded LoadRecord(const char* key, Record& record, RecordDamage& damage);
    void KeepUnreadable(const std::string& key, const std::string& text);
    void LoadLevels(bool& starsFollowLevels);
    void LoadEconomy(bool& starsFollowLevels, bool& totalRead);
    void RunStarMarker();
    void RebuildStars();
    void RepairStars(bool totalRead);
    void DeleteAndSave(const char* key);

    IRecordStore& store_;
    int32_t newPlayerBuckets_;
    UserRecord m_UserMapRecord;
    CommonRecord m_CommonRecord;
    TutorialRecord m_TutorialRecord;
    EconomyRecord m_EconomyRecord;
    DailyRecord m_DailyRecord;
    // The level texts of the last save, copied into the next one for levels the game has not
    // handed out for changing since the records were loaded.
    KeptLevelTexts keptLevels_;
};
