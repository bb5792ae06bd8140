#pragma once
// The advert manager: owns the mediation instance (the advert service), answers readiness,
// starts rewarded shows, relays their completion, skip and close, and sends "zolt_ad_event".
#include "engine/core/Event.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ShowcaseAdvertService.h"
#include "shell/base/SceneSingleton.h"
#include "ui/framework/UIWindowType.h"

#include <memory>
#include <string>

class ZOLTADManager : public SceneSingleton<ZOLTADManager>
{
public:
    static constexpr const char* REWARD_DEFAULT = "main_reward";
    // The banner draws above the painting screen and below every pop-up, so their dimming covers
    // it and their taps never reach it.
    static constexpr int kBannerOrder = static_cast<int>(UIWindowType::Popup) - 1;

    ZOLTADManager() = default;
    // A copy starts without a mediation instance: there is one service per run.
    ZOLTADManager(const ZOLTADManager& other);
    ~ZOLTADManager() override;

    // Takes the mediation instance; the first one also measures the network state.
    void SetMediation(std::unique_ptr<AdvertService> service);
    // The local service for `--ads` ("none", "instant", "manual"; empty: instant headless, else
    // manual). `pictures` fills the showcase; by default the pictures of AdShowcase, kept in
    // "showcase" under the data directory.
    void StartLocalMediation(const std::string& adsOption, bool headless,
                             ShowcaseAdvertService::PictureSource pictures = {});
    AdvertService* Mediation() const { return mediation_.get(); }

    // Sends ("main_reward", position, "is_ready", gameType) unless position is "mute".
    bool IsRewardReady(const std::string& position, const std::string& gameType);
    // Only when a video is loaded.
    void ShowReward(const std::string& position, const std::string& gameType);
    // Nothing while there is no mediation instance.
    void ShowBanner(bool active);
    // Screen pixels the banner takes along the bottom while shown; 0 without a mediation instance.
    float BannerHeight() const;

    void Update() override;
    bool WantsUpdate() const override { return true; }
    void OnDestroy() override;

    std::string currentPosition;
    Event<> OnRewardComplete;
    Event<> OnRewardSkip;
    Event<> OnRewardClose;

private:
    void SendAdEvent(const std::string& position, const std::string& eventType, const std::string& gameType);
    void Unsubscribe();
    void RaiseComplete() { OnRewardComplete.Invoke(); }
    void RaiseSkip() { OnRewardSkip.Invoke(); }
    void RaiseClose() { OnRewardClose.Invoke(); }
    void HandleClick();

    std::unique_ptr<AdvertService> mediation_;
    bool netStateReported_ = false;
};
