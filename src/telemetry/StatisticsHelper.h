/*
 * Declares a class of static operations that share one parameter list and two timers, so no object
 * is needed and the state lasts for the whole run. ShowHomePage starts the timer that BackHomePage
 * reads, and GameStart the one that GameReturn and GameFinished read.
 */
#pragma once
// One operation per gameplay analytics event; names and parameters are the analytics
// vocabulary and are sent exactly as written.
#include "telemetry/EventParams.h"

#include <string>

class StatisticsHelper
{
public:
    static void ShowHomePage();
    static void BackHomePage();
    static void ShowBigMap(const std::string& BigLv);
    static void CompleteBigMap(const std::string& BigLv);
    static void UnLockSmallLv(const std::string& lvName, bool isLock);
    static void Bucket_Pop(const std::string& position, bool canWatchAd);
    // The argument does not affect the event, which reports "ready" either way.
    static void Bucket_Pop_WatchedAd(bool watched);
    static void Close_VideoUnAvailablePop();
    // The position passed in is not read; the event carries "down".
    static void OnClickBucket(const std::string& position);
    static void GameStart(const std::string& LvName, int bucket);
    static void GameReturn(const std::string& lvName, int finishLvCount);
    static void GameFinished(const std::string& LvName, bool isFinished);
    static void OnClick_Star_gain(const std::string& stage);
    static void OnClick_Star_status(const std::string& stage, const std::string& status);
    // This and the next two operations ignore their position argument and send "Game".
    static void Return_Button(const std::string& position, const std::string& stage);
    static void Return_Button_ByFinished(const std::string& position, const std::string& stage);
    static void Replay_Button(const std::string& position, const std::string& stage);
    static void Evaluation_Pop(bool status, int star);
    static void Increasebrush_Show(const std::string& stage, const std::string& staus);
    static void Increasebrush_gain_status(const std::string& stage, bool staus);
    static void Finish_claim(const std::string& stage);
    static void OpenBigLvItem(int Biglv);
    static void Click_feedback(int Biglv);
    static void Empty_Button(const std::string& position, const std::string& stage);
    static void Not_Button(const std::string& id);

    // Where a pop-up was opened: "game", "map" or "other".
    static std::string CurrentPosition();
    // Resets the visit timers; for tests.
    static void ResetTimers();

    // Clock reading at the last ShowHomePage or BackHomePage; 0 before the first.
    static inline float m_beginHomePageTime = 0;
    // Clock reading at the last GameStart, GameReturn or GameFinished; 0 before the first.
    static inline float m_beginPaintTime = 0;

private:
    static void Send(const std::string& eventName);
    static float Now();
    // Scratch list; its contents matter only between an operation's clear and its Send.
    static inline EventParams _TempDic;
};
