#pragma once
// The bridge between the game's advert calls and the advert manager: it keeps the pending
// rewarded request and hands it the result when the video closes. It also carries analytics
// events to the statistics controller.
#include "telemetry/EventParams.h"

#include <functional>
#include <string>

class QAdBridge
{
public:
    static void SendEvent(const std::string& key, const EventParams& param);

    // Subscribes the three handlers to the advert manager, once however often it is called.
    static void RegisterEvent();
    static void ReleaseEvent();

    static bool CanShowBannerAD(const std::string& param);
    static void ShowOrHideBannerAD(const std::string& param, bool active);
    // 0 while there is no advert manager.
    static float BannerHeight(const std::string& param);
    static bool CanWatchVideoAD(const std::string& param);
    // `onFinish` receives whether the reward was earned when the video closes.
    static void WatchVideoAD(const std::string& param, std::function<void(bool)> onFinish);

    static void HandleAdRewardComplete();
    static void HandleRewardSkip();
    static void HandleRewardClose();

    static inline std::function<void(bool)> onVideoFinish;
    static inline bool isVideoComplete = false;
};
