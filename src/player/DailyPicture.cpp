/*
 * Works out the player's local day from the game clock, finds that day's schedule row and gives
 * its bonus star. GrantBonus relies on the date text as the key of the bonus record, the same key
 * BonusOpen asks for.
 */
#include "player/DailyPicture.h"

#include "config/DailySchedule.h"
#include "config/ExcelDataMgr.h"
#include "engine/core/Log.h"
#include "player/UserData.h"
#include "shell/base/GameTool.h"

int32_t DailyPicture::Today()
{
    const LocalDateTime now = GameTool::Now();
    return DailySchedule::DayNumber(now.year, now.month, now.day);
}

const DailyLevelDataDefine* DailyPicture::RowFor(int32_t day)
{
    return DailySchedule(ExcelDataMgr::Instance()->Config().DailyLevelData).RowFor(day);
}

int64_t DailyPicture::SecondsToNext()
{
    const LocalDateTime now = GameTool::Now();
    // At 23:59:30 the day has run 86,370 seconds, which leaves 30.
    return DailySchedule::kSecondsPerDay - ((int64_t(now.hour) * 60 + now.minute) * 60 + now.second);
}

void DailyPicture::HoursMinutes(int64_t seconds, int64_t& hours, int64_t& minutes)
{
    // 3,725 seconds are 62 whole minutes, so 1 hour and 2 minutes; the last 5 seconds are cut off.
    const int64_t wholeMinutes = seconds / 60;
    hours = wholeMinutes / 60;
    minutes = wholeMinutes % 60;
}

bool DailyPicture::BonusOpen(const UserData& user)
{
    return !user.GetDailyRecord().HasBonus(DailySchedule::DateText(Today()));
}

bool DailyPicture::GrantBonus(UserData& user, const std::string& levelName)
{
    // Read once, so that the row and the date text belong to the same day even if midnight passes
    // during the call.
    const int32_t today = Today();
    const DailyLevelDataDefine* row = RowFor(today);
    if (!row || DailySchedule::LevelOf(*row) != levelName)
        return false;
    const std::string day = DailySchedule::DateText(today);
    DailyRecord& record = user.GetDailyRecord();
    if (record.HasBonus(day))
    {
        Log::Info("picture of the day {0}: {1} finished again, its bonus star was given already", day,
                  levelName);
        return false;
    }
    record.bonusDays.Set(day, levelName);
    EconomyRecord& economy = user.GetEconomyReocrd();
    economy.CurrentStarPoint(economy.CurrentStarPoint() + 1);
    Log::Info("picture of the day {0}: {1} finished, a bonus star: {2} in all", day, levelName,
              economy.CurrentStarPoint());
    return true;
}
