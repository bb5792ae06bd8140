/*
 * Takes the player from a level back to the map, stopping the replay and reporting how the level
 * was left. GoToMap does so at once, while WatchStarAdvert does it in the advert's callback, after
 * any reward is booked.
 */
#include "ui/windows/LevelExit.h"

#include "ads/AdMgr.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "player/EconomyRecord.h"
#include "player/MapRecord.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/windows/TipMgr.h"
#include "ui/windows/WindowSound.h"
#include "worldmap/runtime/MapMgr.h"

void LevelExit::GoToMap(const MapRecord* record, bool alreadyFinished, const std::string& lvName)
{
    WindowSound::PlaySound("button");
    MapMgr::Instance()->Show();
    // Progress of an unfinished level is reported as 2 with scene1Finished set, 1 with only the
    // ground finished, else 0.
    if (record && !record->isFinish)
        StatisticsHelper::GameReturn(lvName, record->scene1Finished ? 2 : record->groundFinished ? 1 : 0);
    GameReplay::Instance()->Stop();
    if (alreadyFinished)
    {
        StatisticsHelper::Return_Button("Game", lvName);
        return;
    }
    // Reached only when the level was not finished on opening, so a finished record here means it
    // was completed during this visit.
    if (record && record->isFinish)
        StatisticsHelper::Return_Button_ByFinished("Game", lvName);
    StatisticsHelper::Return_Button("Game", lvName);
}

void LevelExit::WatchStarAdvert(const std::string& lvName)
{
    StatisticsHelper::OnClick_Star_gain(lvName);
    // With no advert ready the show would never answer and the button would be dead.
    if (!AdMgr::CanWatchVideoAD("star_gain"))
    {
        WindowSound::PlaySound("button");
        TipMgr::ShowNoVideo();
        return;
    }
    // The name is captured by copy because the callback may run after the caller's string is gone.
    AdMgr::WatchVideoAD("star_gain",
                        [lvName](bool success)
                        {
                            if (success && GameMgr::Instance && GameMgr::Instance->GameUserData())
                            {
                                EconomyRecord& record = GameMgr::Instance->GameUserData()->GetEconomyReocrd();
                                // With 10 points and a reward of 3 the record ends at 13; the
                                // event then asks for a refresh without delay.
                                record.CurrentStarPoint(record.CurrentStarPoint() + kStarAdvertReward);
                                GameResponse::UpdateStarTatl.Invoke(0);
                            }
                            StatisticsHelper::OnClick_Star_status(lvName, success ? "True" : "False");
                            WindowSound::PlaySound("button");
                            MapMgr::Instance()->Show();
                            GameReplay::Instance()->Stop();
                        });
}
