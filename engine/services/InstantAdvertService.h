#pragma once
// An advert service whose rewarded shows are earned at once: the next Tick raises completion and
// close. For tests and bots, which must not wait on an overlay.
#include "engine/services/AdvertService.h"

class InstantAdvertService final : public AdvertService
{
public:
    std::string Version() const override { return "local-instant-1"; }
    bool IsRewardedLoaded(const std::string&) const override { return !showing_; }
    void ShowRewarded(const std::string& unitId) override;
    void SetBannerVisible(bool visible) override { banner_ = visible; }
    bool BannerVisible() const override { return banner_; }
    std::string StateText(const std::string&) const override { return showing_ ? "showing" : "loaded"; }
    void Tick(float seconds) override;

private:
    bool showing_ = false;
    bool banner_ = false;
};
