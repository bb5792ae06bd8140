#pragma once
// An advert service that never has anything to show: every rewarded unit is unavailable and the
// banner stays empty.
#include "engine/services/AdvertService.h"

class NoFillAdvertService final : public AdvertService
{
public:
    std::string Version() const override { return "local-none-1"; }
    bool IsRewardedLoaded(const std::string&) const override { return false; }
    void ShowRewarded(const std::string&) override {}
    void SetBannerVisible(bool visible) override { banner_ = visible; }
    bool BannerVisible() const override { return banner_; }
    std::string StateText(const std::string&) const override { return "no_fill"; }

private:
    bool banner_ = false;
};
