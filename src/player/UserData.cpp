#include "player/UserData.h"

#include "engine/core/Log.h"
#include "player/IRecordStore.h"
#include "player/RecordJson.h"
#include "shell/GameTool.h"

UserData::UserData(IRecordStore& store, int32_t newPlayerBuckets)
    : store_(store), newPlayerBuckets_(newPlayerBuckets)
{
}

template <typename Record>
bool UserData::LoadRecord(const char* key, Record& record)
{
    record = Record{};
    std::string text = store_.GetString(key);
    if (text.empty())
        return false;
    Record loaded;
    std::string error;
    if (!RecordJson::Read(text, loaded, error))
    {
        Log::Error("Player record \"{0}\" is unreadable: {1}", key, error);
        KeepUnreadable(key, text);
        return false;
    }
    record = std::move(loaded);
    return true;
}

// The damaged text stays in the store beside the new record, so the progress can still be
// recovered by hand; earlier backups are never overwritten.
void UserData::KeepUnreadable(const std::string& key, const std::string& text)
{
    std::string backupKey = key + ".corrupt";
    for (int n = 1; store_.HasKey(backupKey); ++n)
        backupKey = key + ".corrupt." + std::to_string(n);
    store_.SetString(backupKey, text);
    Log::Error("Kept the unreadable \"{0}\" under \"{1}\" and started a new record", key, backupKey);
}

void UserData::LoadUserData()
{
    LoadRecord(UserMapRecord_Key, m_UserMapRecord);
    if (!m_UserMapRecord.isInitTotalFinishedLvNum)
        m_UserMapRecord.InitTotalFinishedLvNum();

    m_CommonRecord.firstOpen = !LoadRecord(CommonRecord_Key, m_CommonRecord);

    if (!LoadRecord(TutorialRecord_Key, m_TutorialRecord))
        m_TutorialRecord.isTutorialNewRecord = true;
    else if (!m_TutorialRecord.isTutorialNewRecord)
    {
        m_TutorialRecord.isTutorialNewRecord = true;
        const MapRecord* first = m_UserMapRecord.GetLevelRecord("1-1");
        if (first && first->isFinish)
            m_TutorialRecord.isTutorialFinished = true;
    }

    if (!LoadRecord(EconomyRecord_Key, m_EconomyRecord))
        m_EconomyRecord.PaintBucket = newPlayerBuckets_;

    store_.DeleteKey(processOldPlayerStar_Key);
    store_.DeleteKey(processOldPlayerStar_Key2);
    if (store_.GetInt(processOldPlayerStar_Key3, -1) != -1)
        return;
    store_.SetInt(processOldPlayerStar_Key3, 1);
    RebuildStars();
}

// Stars of records written before stars were counted: one per painted layer of every level.
// The per-pack counts grow from what the record held; level and total counts are replaced.
void UserData::RebuildStars()
{
    int32_t total = 0;
    for (const auto& [levelName, record] : m_UserMapRecord.m_MapRecord)
    {
        int32_t stars = record.GetStarCount();
        std::string bigLevel = levelName.substr(0, levelName.find('-'));
        m_EconomyRecord.MaptoUnLockedStar[bigLevel] += stars;
        m_EconomyRecord.smallMapToUnLockedStar.Set(levelName, stars);
        total += stars;
    }
    m_EconomyRecord.CurrentStarPoint(total);
}

bool UserData::SaveUserData()
{
    m_CommonRecord.offLineUnixTime = std::to_string(GameTool::GetCurrentTimeUnix());
    store_.SetString(UserMapRecord_Key, RecordJson::Write(m_UserMapRecord));
    store_.SetString(CommonRecord_Key, RecordJson::Write(m_CommonRecord));
    store_.SetString(TutorialRecord_Key, RecordJson::Write(m_TutorialRecord));
    store_.SetString(EconomyRecord_Key, RecordJson::Write(m_EconomyRecord));
    if (store_.Save())
        return true;
    Log::Error(
        "Player records are not on disk yet: the last commit failed; they go along with the next save");
    return false;
}

bool UserData::SaveMapRecord()
{
    store_.SetString(UserMapRecord_Key, RecordJson::Write(m_UserMapRecord));
    return store_.Save();
}

bool UserData::SaveCommonRecord()
{
    store_.SetString(CommonRecord_Key, RecordJson::Write(m_CommonRecord));
    return store_.Save();
}

bool UserData::SaveTutorialRecord()
{
    store_.SetString(TutorialRecord_Key, RecordJson::Write(m_TutorialRecord));
    return store_.Save();
}

bool UserData::SaveEconomyRecord()
{
    store_.SetString(EconomyRecord_Key, RecordJson::Write(m_EconomyRecord));
    return store_.Save();
}

bool UserData::DelMapRecord(const std::string& lvName)
{
    if (!m_UserMapRecord.DelRecord(lvName))
        return false;
    SaveMapRecord();
    return true;
}

bool UserData::DelTutorialRecord(TutorialID id)
{
    if (!m_TutorialRecord.DelRecord(id))
        return false;
    SaveTutorialRecord();
    return true;
}

void UserData::DeleteAndSave(const char* key)
{
    store_.DeleteKey(key);
    store_.Save();
}

void UserData::DelAllMapRecord()
{
    DeleteAndSave(UserMapRecord_Key);
}

void UserData::DelAllCommonRecord()
{
    DeleteAndSave(CommonRecord_Key);
}

void UserData::DelAllTutorialRecord()
{
    DeleteAndSave(TutorialRecord_Key);
}

void UserData::DelAllEconomyRecord()
{
    DeleteAndSave(EconomyRecord_Key);
}

void UserData::DelAll()
{
    for (const char* key : {CommonRecord_Key, UserMapRecord_Key, TutorialRecord_Key, EconomyRecord_Key})
        store_.DeleteKey(key);
    store_.Save();
}
