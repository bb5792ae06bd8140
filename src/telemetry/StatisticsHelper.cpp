/*
 * Turns gameplay moments into analytics events. An event operation clears the shared _TempDic,
 * appends its parameters and calls Send, which passes the list to the QSDKInterface sender. Two
 * start times, one for the home page and one for painting, give the time parameter of the return
 * and finish events. They come from the unscaled clock, so a changed time scale does not distort
 * them. The list and timers have no lock, so calls must not overlap between threads.
 */
#include "telemetry/StatisticsHelper.h"

#include "engine/core/Time.h"
#include "shell/base/GameState.h"
#include "telemetry/QSDKInterface.h"

#include <algorithm>

float StatisticsHelper::Now()
{
    return Time::unscaledTime();
}

// Sends whatever _TempDic holds at this moment. An operation has to clear it first, or the
// previous event's parameters would go out with this one.
void StatisticsHelper::Send(const std::string& eventName)
{
    QSDKInterface::Instance().SendEvent(eventName, _TempDic);
}

// IsGame is tested first, so "game" wins if both states hold.
std::string StatisticsHelper::CurrentPosition()
{
    if (GameState::IsGame())
        return "game";
    if (GameState::IsMap())
        return "map";
    return "other";
}

// With a start time of 0, a timed event sent before its start event reports the whole clock
// reading as its time.
void StatisticsHelper::ResetTimers()
{
    m_beginHomePageTime = 0;
    m_beginPaintTime = 0;
}

void StatisticsHelper::ShowHomePage()
{
    _TempDic.clear();
    m_beginHomePageTime = Now();
    Send("home_page_show");
}

// Reports the time since the last ShowHomePage or BackHomePage, held at 0 or above. The timer
// restarts after sending: shown at 10, then back at 25 and at 40, it reports 15 and 15, not 15 and
// 30.
void StatisticsHelper::BackHomePage()
{
    _TempDic.clear();
    _TempDic.emplace_back("time", std::max(Now() - m_beginHomePageTime, 0.0f));
    Send("home_map_return");
    m_beginHomePageTime = Now();
}

void StatisticsHelper::ShowBigMap(const std::string& BigLv)
{
    _TempDic.clear();
    _TempDic.emplace_back("name", BigLv);
    Send("home_map_show");
}

void StatisticsHelper::CompleteBigMap(const std::string& BigLv)
{
    _TempDic.clear();
    _TempDic.emplace_back("name", BigLv);
    Send("home_map_finish");
}

// The flag gives the state of the level, not the action: true goes out as "locked".
void StatisticsHelper::UnLockSmallLv(const std::string& lvName, bool isLock)
{
    _TempDic.clear();
    _TempDic.emplace_back("name", lvName);
    _TempDic.emplace_back("status", std::string(isLock ? "locked" : "unlocked"));
    Send("home_map_unlock");
}

void StatisticsHelper::Bucket_Pop(const std::string& position, bool canWatchAd)
{
    _TempDic.clear();
    // The explicit std::string makes the value a text rather than a pointer to characters.
    _TempDic.emplace_back("status", std::string(canWatchAd ? "ready" : "notReady"));
    _TempDic.emplace_back("position", position);
    Send("game_bucket_pop_ad_click");
}

void StatisticsHelper::Bucket_Pop_WatchedAd(bool)
{
    _TempDic.clear();
    _TempDic.emplace_back("status", std::string("ready"));
    Send("home_map_bucket_click");
}

// Has no parameters, yet the clear is still needed to drop what the previous event left in the
// list.
void StatisticsHelper::Close_VideoUnAvailablePop()
{
    _TempDic.clear();
    Send("video_unavailable_pop_click");
}

void StatisticsHelper::OnClickBucket(const std::string&)
{
    _TempDic.clear();
    _TempDic.emplace_back("position", std::string("down"));
    Send("game_bucket_pop_show");
}

// Starts the paint timer, so it has to run before GameReturn or GameFinished for their time to
// belong to this stage.
void StatisticsHelper::GameStart(const std::string& LvName, int bucket)
{
    m_beginPaintTime = Now();
    _TempDic.clear();
    _TempDic.emplace_back("stage", LvName);
    _TempDic.emplace_back("bucket", bucket);
    Send("game_start");
}

// Shares the paint timer with GameFinished and restarts it after sending. A start at 100, a return
// at 130 and a finish at 150 report 30 and then 20, so the whole stage time is the sum of the two.
void StatisticsHelper::GameReturn(const std::string& lvName, int finishLvCount)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", lvName);
    _TempDic.emplace_back("level", finishLvCount);
    _TempDic.emplace_back("time", std::max(Now() - m_beginPaintTime, 0.0f));
    Send("game_return");
    m_beginPaintTime = Now();
}

void StatisticsHelper::GameFinished(const std::string& LvName, bool isFinished)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", LvName);
    // The flag goes out as the text "1" or "0", not as a bool.
    _TempDic.emplace_back("status", std::string(isFinished ? "1" : "0"));
    _TempDic.emplace_back("time", std::max(Now() - m_beginPaintTime, 0.0f));
    Send("game_finish");
    m_beginPaintTime = Now();
}

void StatisticsHelper::OnClick_Star_gain(const std::string& stage)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", stage);
    Send("star_gain_click");
}

void StatisticsHelper::OnClick_Star_status(const std::string& stage, const std::string& status)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", stage);
    _TempDic.emplace_back("status", status);
    Send("star_gain_status");
}

void StatisticsHelper::Return_Button(const std::string&, const std::string& stage)
{
    _TempDic.clear();
    _TempDic.emplace_back("position", std::string("Game"));
    _TempDic.emplace_back("stage", stage);
    Send("return_click");
}

void StatisticsHelper::Return_Button_ByFinished(const std::string&, const std::string& stage)
{
    _TempDic.clear();
    _TempDic.emplace_back("position", std::string("Game"));
    _TempDic.emplace_back("stage", stage);
    Send("return_click_byFinished");
}

void StatisticsHelper::Replay_Button(const std::string&, const std::string& stage)
{
    _TempDic.clear();
    _TempDic.emplace_back("position", std::string("Game"));
    _TempDic.emplace_back("stage", stage);
    Send("replay_click");
}

// Passes the bool and the int on as they are, unlike GameFinished, which turns its flag into text.
void StatisticsHelper::Evaluation_Pop(bool status, int star)
{
    _TempDic.clear();
    _TempDic.emplace_back("status", status);
    _TempDic.emplace_back("star", star);
    Send("evaluation_pop");
}

void StatisticsHelper::Increasebrush_Show(const std::string& stage, const std::string& staus)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", stage);
    // The key goes out as spelled here; changing it would change the parameter name that the
    // analytics side receives.
    _TempDic.emplace_back("staus", staus);
    Send("increasebrush_show");
}

void StatisticsHelper::Increasebrush_gain_status(const std::string& stage, bool staus)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", stage);
    _TempDic.emplace_back("staus", staus);
    Send("increasebrush_show");
}

void StatisticsHelper::Finish_claim(const std::string& stage)
{
    _TempDic.clear();
    _TempDic.emplace_back("stage", stage);
    Send("finish_claim");
}

// The big map goes out as a number under "Biglv", while ShowBigMap and CompleteBigMap send it as
// text under "name".
void StatisticsHelper::OpenBigLvItem(int Biglv)
{
    _TempDic.clear();
    _TempDic.emplace_back("Biglv", Biglv);
    Send("big_map_id_click");
}

void StatisticsHelper::Click_feedback(int Biglv)
{
    _TempDic.clear();
    _TempDic.emplace_back("Biglv", Biglv);
    Send("unlock_click_feedback");
}

// Sends the caller's position, unlike the return and replay events, which carry a fixed one.
void StatisticsHelper::Empty_Button(const std::string& position, const std::string& stage)
{
    _TempDic.clear();
    _TempDic.emplace_back("position", position);
    _TempDic.emplace_back("stage", stage);
    Send("empty_click");
}

void StatisticsHelper::Not_Button(const std::string& id)
{
    _TempDic.clear();
    _TempDic.emplace_back("id", id);
    Send("not_click");
}
