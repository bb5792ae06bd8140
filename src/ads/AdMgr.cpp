/*
 * Forwards each advert call to QAdBridge with its arguments unchanged and keeps no state of its
 * own, so the answers, the waiting video callback and the event handlers all live behind the
 * bridge.
 */
#include "ads/AdMgr.h"

#include "ads/QAdBridge.h"

void AdMgr::RegisterEvent()
{
    QAdBridge::RegisterEvent();
}

bool AdMgr::CanShowBannerAD(const std::string& param)
{
    return QAdBridge::CanShowBannerAD(param);
}

void AdMgr::ShowOrHideBannerAD(const std::string& param, bool active)
{
    QAdBridge::ShowOrHideBannerAD(param, active);
}

float AdMgr::BannerHeight(const std::string& param)
{
    return QAdBridge::BannerHeight(param);
}

bool AdMgr::CanWatchVideoAD(const std::string& param)
{
    return QAdBridge::CanWatchVideoAD(param);
}

void AdMgr::WatchVideoAD(const std::string& param, std::function<void(bool)> onFinish)
{
    QAdBridge::WatchVideoAD(param, std::move(onFinish));
}
