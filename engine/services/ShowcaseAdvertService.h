#pragma once
// A local advert service that shows the game's own pictures instead of third-party adverts. A
// rewarded show is a full-screen overlay of a few pictures with a countdown: waiting it out
// earns the reward and turns the skip button into a close button; skipping earns nothing. The
// banner is a strip along the bottom of the screen cycling through the same pictures; it shows
// while asked for, empty until there are pictures, so the band it takes never changes under play.
#include "engine/render/Sprite.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ShowcaseOverlay.h"

#include <functional>
#include <memory>
#include <vector>

class ShowcaseAdvertService final : public AdvertService
{
public:
    using Pictures = std::vector<std::shared_ptr<const Sprite>>;
    // Asked at each readiness query and each show; no pictures means nothing to show.
    using PictureSource = std::function<Pictures()>;

    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kBannerSeconds = 3.0f;

    explicit ShowcaseAdvertService(PictureSource source, float showSeconds = kShowSeconds);
    ~ShowcaseAdvertService() override;

    std::string Version() const override { return "local-showcase-1"; }
    bool IsRewardedLoaded(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId) override;
    void SetBannerVisible(bool visible) override;
    bool BannerVisible() const override { return banner_; }
    float BannerHeight() const override;
    std::string StateText(const std::string& unitId) const override;
    void AttachViews(Node* host, int bannerOrder) override;
    // Counts the show down and keeps the views current.
    void Tick(float seconds) override;

    bool Showing() const { return showing_; }
    bool Earned() const { return earned_; }
    float RemainingSeconds() const;
    // What a tap on the corner button does: skip while counting down, close afterwards.
    void PressCornerButton();
    // The views, once attached.
    ShowcaseOverlay* Views() const { return views_.get(); }

private:
    void UpdateViews();

    PictureSource source_;
    float showSeconds_;
    bool showing_ = false;
    bool earned_ = false;
    bool banner_ = false;
    float elapsed_ = 0;
    double clock_ = 0;
    Pictures pictures_;
    Pictures bannerPictures_;
    std::unique_ptr<ShowcaseOverlay> views_;
};
