#pragma once
// An advert service the test drives: loaded or not, counts its shows, and finishes a show when
// told.
#include "engine/services/AdvertService.h"

#include <string>

struct ScriptedAdverts : AdvertService
{
    bool loaded = true;
    int shows = 0;
    std::string Version() const override { return "scripted-1"; }
    bool IsRewardedLoaded(const std::string&) const override { return loaded; }
    void ShowRewarded(const std::string&) override { ++shows; }
    void SetBannerVisible(bool) override {}
    bool BannerVisible() const override { return false; }
    std::string StateText(const std::string&) const override { return loaded ? "loaded" : "no_fill"; }
    // The player watches to the end (or not) and closes the advert.
    void Finish(bool watched)
    {
        if (watched)
            OnRewardComplete.Invoke();
        OnRewardClose.Invoke();
    }
};
