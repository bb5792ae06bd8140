#pragma once
// What windows call for adverts, by placement name ("banner", "star_gain", "limit2",
// "free_bucket"); every call goes to the advert bridge.
#include "shell/base/SceneSingleton.h"

#include <functional>
#include <string>

class AdMgr : public SceneSingleton<AdMgr>
{
public:
    // The first boot step after the first frame.
    static void RegisterEvent();
    static bool CanShowBannerAD(const std::string& param);
    static void ShowOrHideBannerAD(const std::string& param, bool active);
    // Screen pixels the banner of the placement takes along the bottom of the screen while shown
    // (0 when the advert service draws none): the screen showing it keeps that band free.
    static float BannerHeight(const std::string& param);
    static bool CanWatchVideoAD(const std::string& param);
    static void WatchVideoAD(const std::string& param, std::function<void(bool)> onFinish);
};
