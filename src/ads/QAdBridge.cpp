/*
 * Links callers to the advert manager through static state shared by all requests. WatchVideoAD
 * stores the callback, the complete or skip handler sets a flag, and the close handler passes that
 * flag to the callback. Results arrive only after RegisterEvent has subscribed the handlers, and
 * only when the close event comes.
 */
#include "ads/QAdBridge.h"

#include "ads/ZOLTADManager.h"
#include "engine/core/Log.h"
#include "telemetry/StatisticsController.h"

void QAdBridge::SendEvent(const std::string& key, const EventParams& param)
{
    // Without a statistics controller the event is dropped.
    if (StatisticsController* controller = StatisticsController::InstanceNotAutoCreate())
        controller->LogEventWithParam(key, param);
}

void QAdBridge::RegisterEvent()
{
    // A second registration would hand every result to the caller twice.
    ReleaseEvent();
    ZOLTADManager* manager = ZOLTADManager::Instance();
    manager->OnRewardComplete.Add(&QAdBridge::HandleAdRewardComplete);
    manager->OnRewardSkip.Add(&QAdBridge::HandleRewardSkip);
    manager->OnRewardClose.Add(&QAdBridge::HandleRewardClose);
}

void QAdBridge::ReleaseEvent()
{
    ZOLTADManager* manager = ZOLTADManager::InstanceNotAutoCreate();
    if (!manager)
        return;
    manager->OnRewardComplete.Remove(&QAdBridge::HandleAdRewardComplete);
    manager->OnRewardSkip.Remove(&QAdBridge::HandleRewardSkip);
    manager->OnRewardClose.Remove(&QAdBridge::HandleRewardClose);
}

bool QAdBridge::CanShowBannerAD(const std::string&)
{
    return true;
}

void QAdBridge::ShowOrHideBannerAD(const std::string&, bool active)
{
    if (ZOLTADManager* manager = ZOLTADManager::InstanceNotAutoCreate())
        manager->ShowBanner(active);
}

float QAdBridge::BannerHeight(const std::string&)
{
    ZOLTADManager* manager = ZOLTADManager::InstanceNotAutoCreate();
    return manager ? manager->BannerHeight() : 0.0f;
}

bool QAdBridge::CanWatchVideoAD(const std::string& param)
{
    return ZOLTADManager::Instance()->IsRewardReady(param, "default");
}

void QAdBridge::WatchVideoAD(const std::string& param, std::function<void(bool)> onFinish)
{
    // Stored before the show starts, so a result raised during the call below already finds its
    // callback. ShowReward starts nothing unless a video is loaded.
    onVideoFinish = std::move(onFinish);
    ZOLTADManager::Instance()->ShowReward(param, "default");
}

void QAdBridge::HandleAdRewardComplete()
{
    isVideoComplete = true;
}

void QAdBridge::HandleRewardSkip()
{
    isVideoComplete = false;
}

void QAdBridge::HandleRewardClose()
{
    // The flag is read before the callback and cleared after it, so a later close with no
    // completion before it reports false.
    bool complete = isVideoComplete;
    // A copy: the caller may start the next request from inside its callback.
    if (auto callback = onVideoFinish)
        callback(complete);
    isVideoComplete = false;
    Log::Info("HandleRewardClose-- > {0}", complete ? "True" : "False");
}
