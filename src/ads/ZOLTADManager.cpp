/*
 * Wraps one AdvertService and raises its reward events again as its own, so listeners stay
 * subscribed when the service is replaced. SetMediation wires a service up, Update drives it, and
 * OnDestroy releases it. Without a service, readiness is false, the banner height is 0 and shows
 * do nothing. Analytics events leave through QAdBridge, which in turn listens here for video
 * results.
 */
#include "ads/ZOLTADManager.h"

#include "ads/AdShowcase.h"
#include "ads/QAdBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/LocalAdverts.h"
#include "telemetry/NetworkUtils.h"

// Only the position is carried over: the three events start without listeners, and the network
// state counts as not yet reported.
ZOLTADManager::ZOLTADManager(const ZOLTADManager& other)
    : SceneSingleton<ZOLTADManager>(other), currentPosition(other.currentPosition)
{
}

ZOLTADManager::~ZOLTADManager()
{
    // The service's events hold handlers bound to this object, so they must go before it does.
    // After OnDestroy there is no service left and this does nothing.
    Unsubscribe();
}

void ZOLTADManager::Unsubscribe()
{
    if (!mediation_)
        return;
    mediation_->OnRewardComplete.RemoveAll(this);
    mediation_->OnRewardSkip.RemoveAll(this);
    mediation_->OnRewardClose.RemoveAll(this);
    mediation_->OnRewardClick.RemoveAll(this);
}

void ZOLTADManager::SetMediation(std::unique_ptr<AdvertService> service)
{
    // The old service must be unsubscribed while it still exists; the assignment below destroys
    // it.
    Unsubscribe();
    mediation_ = std::move(service);
    if (!mediation_)
        return;
    mediation_->OnRewardComplete.Add(this, &ZOLTADManager::RaiseComplete);
    mediation_->OnRewardSkip.Add(this, &ZOLTADManager::RaiseSkip);
    mediation_->OnRewardClose.Add(this, &ZOLTADManager::RaiseClose);
    mediation_->OnRewardClick.Add(this, &ZOLTADManager::HandleClick);
    mediation_->AttachViews(GetNode(), kBannerOrder);
    // Reported once per manager, and only here because the report needs the service's version.
    if (!netStateReported_)
    {
        netStateReported_ = true;
        NetworkUtils::ReportNetState(mediation_->Version());
    }
}

void ZOLTADManager::StartLocalMediation(const std::string& adsOption, bool headless,
                                        ShowcaseAdvertService::PictureSource pictures)
{
    // An empty option gives "instant" in a headless run and "manual" otherwise; a given option
    // wins in both.
    std::string option = adsOption.empty() ? (headless ? "instant" : "manual") : adsOption;
    auto mode = LocalAdverts::ParseMode(option);
    if (!mode)
    {
        Log::Error("unknown advert mode \"{0}\"; adverts are off", option);
        mode = LocalAdvertMode::None;
    }
    if (!pictures)
    {
        // Only manual mode without a supplied picture source starts the showcase. With no data
        // path the folder is empty, so pictures last for this run only.
        if (*mode == LocalAdvertMode::Manual)
            AdShowcase::Install(Application::persistentDataPath().empty()
                                    ? std::filesystem::path()
                                    : std::filesystem::path(Application::persistentDataPath()) / "showcase");
        // The function is handed over, not its result, so each call gives the current pictures.
        pictures = &AdShowcase::Pictures;
    }
    SetMediation(LocalAdverts::Create(*mode, std::move(pictures)));
}

void ZOLTADManager::SendAdEvent(const std::string& position, const std::string& eventType,
                                const std::string& gameType)
{
    // Readiness and reason are read at the moment of sending; with no service they are false and
    // "not_started".
    bool ready = mediation_ && mediation_->IsRewardedLoaded(REWARD_DEFAULT);
    std::string reason = mediation_ ? mediation_->StateText(REWARD_DEFAULT) : "not_started";
    QAdBridge::SendEvent("zolt_ad_event", {{"netstate", NetworkUtils::GetNetstate()},
                                           {"position", position},
                                           {"reason", reason},
                                           {"game_type", gameType},
                                           {"event_type", eventType},
                                           {"ad_type", std::string("reward")},
                                           {"ready", ready}});
}

bool ZOLTADManager::IsRewardReady(const std::string& position, const std::string& gameType)
{
    // "mute" silences the event only; the answer is the same.
    if (position != "mute")
        SendAdEvent(position, "is_ready", gameType);
    return mediation_ && mediation_->IsRewardedLoaded(REWARD_DEFAULT);
}

void ZOLTADManager::ShowReward(const std::string& position, const std::string& gameType)
{
    if (!mediation_ || !mediation_->IsRewardedLoaded(REWARD_DEFAULT))
        return;
    // Remembered for HandleClick, whose event brings no position of its own.
    currentPosition = position;
    SendAdEvent(position, "show", gameType);
    mediation_->ShowRewarded(REWARD_DEFAULT);
}

void ZOLTADManager::ShowBanner(bool active)
{
    if (mediation_)
        mediation_->SetBannerVisible(active);
}

float ZOLTADManager::BannerHeight() const
{
    return mediation_ ? mediation_->BannerHeight() : 0.0f;
}

void ZOLTADManager::HandleClick()
{
    SendAdEvent(currentPosition, "click", "default");
}

void ZOLTADManager::Update()
{
    // Unscaled time keeps adverts running when game time is slowed or stopped.
    if (mediation_)
        mediation_->Tick(Time::unscaledDeltaTime());
}

void ZOLTADManager::OnDestroy()
{
    SceneSingleton<ZOLTADManager>::OnDestroy();
    // Unsubscribing needs the live service, so it comes before the reset.
    Unsubscribe();
    mediation_.reset();
}
