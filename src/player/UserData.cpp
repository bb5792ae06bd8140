#include "player/UserData.h"

#include "engine/core/Log.h"
#include "player/IRecordStore.h"
#include "player/RecordBackup.h"
#include "player/RecordJson.h"
#include "shell/base/GameTool.h"

#include <algorithm>
#include <cstdint>
#include <utility>

UserData::UserData(IRecordStore& store, int32_t newPlayerBuckets)
    : store_(store), newPlayerBuckets_(newPlayerBuckets)
{
}

template <typename Record>
UserData::Loaded UserData::LoadRecord(const char* key, Record& record, RecordDamage& damage)
{
    record = Record{};
    std::string text = store_.GetString(key);
    std::optional<std::string> unreadable;
    if (text.empty())
    {
        unreadable = store_.GetUnreadable(key);
        if (!unreadable)
            return Loaded::Absent;
        text = *unreadable;
    }
    damage = RecordJson::Salvage(text, record);
    if (unreadable)
        damage.problems.insert(damage.problems.begin(), "the store holds it as a value of another kind");
    if (damage.Clean())
        return Loaded::Whole;
    std::string problems;
    for (const std::string& problem : damage.problems)
        problems.append(problems.empty() ? "" : "; ").append(problem);
    Log::Error("Player record \"{0}\" is unreadable: {1}", key, problems);
    KeepUnreadable(key, text);
    return Loaded::Salvaged;
}

// The damaged text stays in the store beside the record in play, so the progress can still be
// recovered by hand.
void UserData::KeepUnreadable(const std::string& key, const std::string& text)
{
    const std::string backupKey = KeepUnreadableText(store_, key, text);
    Log::Error("Kept the unreadable \"{0}\" under \"{1}\"; what could be read of it is kept in play", key,
               backupKey);
}

void UserData::LoadUserData()
{
    bool starsFollowLevels = false;
    bool totalRead = false;
    LoadLevels(starsFollowLevels);

    RecordDamage damage;
    Loaded common = LoadRecord(CommonRecord_Key, m_CommonRecord, damage);
    m_CommonRecord.firstOpen =
        common == Loaded::Absent || (common == Loaded::Salvaged && damage.members.empty());

    Loaded tutorial = LoadRecord(TutorialRecord_Key, m_TutorialRecord, damage);
    if (tutorial == Loaded::Absent || (tutorial == Loaded::Salvaged && damage.members.empty()))
        m_TutorialRecord.isTutorialNewRecord = true;
    else if (!m_TutorialRecord.isTutorialNewRecord)
    {
        m_TutorialRecord.isTutorialNewRecord = true;
        const MapRecord* first = std::as_const(m_UserMapRecord).GetLevelRecord("1-1");
        if (first && first->isFinish)
            m_TutorialRecord.isTutorialFinished = true;
    }

    LoadEconomy(starsFollowLevels, totalRead);
    LoadRecord(DailyRecord_Key, m_DailyRecord, damage);
    RunStarMarker();
    if (starsFollowLevels)
        RepairStars(totalRead);
    // Levels the game opens from here on are written afresh at every save; the others are copied.
    keptLevels_ = {};
    m_UserMapRecord.m_MapRecord.MarkUnchanged();
}

// Levels that were left out of a damaged record no longer count as finished.
void UserData::LoadLevels(bool& starsFollowLevels)
{
    RecordDamage damage;
    if (LoadRecord(UserMapRecord_Key, m_UserMapRecord, damage) == Loaded::Salvaged)
    {
        m_UserMapRecord.isInitTotalFinishedLvNum = false;
        m_UserMapRecord.totalFinishedLvNum = 0;
        starsFollowLevels = true;
    }
    if (!m_UserMapRecord.isInitTotalFinishedLvNum)
        m_UserMapRecord.InitTotalFinishedLvNum();
}

// A new or damaged economy record starts from what read of it; buckets that did not read are a
// new player's, and its stars are counted from the levels.
void UserData::LoadEconomy(bool& starsFollowLevels, bool& totalRead)
{
    RecordDamage damage;
    Loaded economy = LoadRecord(EconomyRecord_Key, m_EconomyRecord, damage);
    if (economy == Loaded::Whole)
    {
        totalRead = true;
        return;
    }
    if (!damage.Has("PaintBucket"))
        m_EconomyRecord.PaintBucket = newPlayerBuckets_;
    totalRead = damage.Has("CurrentStarPoint") && damage.Has("smallMapToUnLockedStar");
    starsFollowLevels =
        starsFollowLevels || economy == Loaded::Salvaged || !m_UserMapRecord.m_MapRecord.Empty();
}

void UserData::RunStarMarker()
{
    store_.DeleteKey(processOldPlayerStar_Key);
    store_.DeleteKey(processOldPlayerStar_Key2);
    if (store_.GetInt(processOldPlayerStar_Key3, -1) != -1)
        return;
    store_.SetInt(processOldPlayerStar_Key3, 1);
    RebuildStars();
}

// Stars of records written before stars were counted: one per painted layer of every level, up
// to what the level earns.
// The per-pack counts grow from what the record held; level and total counts are replaced.
void UserData::RebuildStars()
{
    int32_t total = 0;
    for (const auto& [levelName, record] : std::as_const(m_UserMapRecord.m_MapRecord))
    {
        int32_t stars = UserRecord::StarsOf(levelName, record.GetStarCount());
        std::string bigLevel = levelName.substr(0, levelName.find('-'));
        m_EconomyRecord.MaptoUnLockedStar[bigLevel] += stars;
        m_EconomyRecord.smallMapToUnLockedStar.Set(levelName, stars);
        total += stars;
    }
    m_EconomyRecord.CurrentStarPoint(total);
}

// After damage the star counts follow the levels that loaded, so that the pack cards and the
// HUD agree with the pictures; stars earned beyond the levels (adverts) stay when the total read.
void UserData::RepairStars(bool totalRead)
{
    int64_t beyondLevels = 0;
    if (totalRead)
    {
        beyondLevels = m_EconomyRecord.CurrentStarPoint();
        for (const auto& [levelName, stars] : m_EconomyRecord.smallMapToUnLockedStar)
            beyondLevels -= stars;
    }
    m_EconomyRecord.MaptoUnLockedStar.Clear();
    m_EconomyRecord.smallMapToUnLockedStar.Clear();
    RebuildStars();
    const int64_t total =
        m_EconomyRecord.CurrentStarPoint() + std::clamp<int64_t>(beyondLevels, 0, INT32_MAX);
    m_EconomyRecord.CurrentStarPoint(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    Log::Warning("Stars counted again from the {0} level records: {1} in all",
                 m_UserMapRecord.m_MapRecord.Size(), m_EconomyRecord.CurrentStarPoint());
}

bool UserData::SaveUserData()
{
    m_CommonRecord.offLineUnixTime = std::to_string(GameTool::GetCurrentTimeUnix());
    store_.SetString(UserMapRecord_Key, RecordJson::Write(m_UserMapRecord, keptLevels_));
    store_.SetString(CommonRecord_Key, RecordJson::Write(m_CommonRecord));
    store_.SetString(TutorialRecord_Key, RecordJson::Write(m_TutorialRecord));
    store_.SetString(EconomyRecord_Key, RecordJson::Write(m_EconomyRecord));
    // Players who never earned a bonus star keep their store as it was.
    if (!m_DailyRecord.bonusDays.Empty())
        store_.SetString(DailyRecord_Key, RecordJson::Write(m_DailyRecord));
    if (store_.Save())
        return true;
    Log::Error(
        "Player records are not on disk yet: the last commit failed; they go along with the next save");
    return false;
}

bool UserData::SaveMapRecord()
{
    store_.SetString(UserMapRecord_Key, RecordJson::Write(m_UserMapRecord, keptLevels_));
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
    const MapRecord* record = m_UserMapRecord.GetLevelRecord(lvName);
    const bool finished = record && record->isFinish;
    if (!m_UserMapRecord.DelRecord(lvName))
        return false;
    if (finished)
        m_UserMapRecord.RemoveFinishedLvNum();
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
    for (const char* key :
         {CommonRecord_Key, UserMapRecord_Key, TutorialRecord_Key, EconomyRecord_Key, DailyRecord_Key})
        store_.DeleteKey(key);
    store_.Save();
}
