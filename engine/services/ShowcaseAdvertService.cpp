/*
 * Runs a rewarded show as a countdown that Tick advances and the corner button ends, with a banner
 * beside it. The flags and times here are the state, and UpdateViews copies them to the overlay
 * after each change. The service also works without views, so AttachViews may come at any time,
 * even during a show.
 */
#include "engine/services/ShowcaseAdvertService.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>

ShowcaseAdvertService::ShowcaseAdvertService(PictureSource source, float showSeconds)
    : source_(std::move(source)), showSeconds_(showSeconds)
{
}

ShowcaseAdvertService::~ShowcaseAdvertService() = default;

void ShowcaseAdvertService::AttachViews(Node* host, int bannerOrder)
{
    // The old views go before new ones are made; a null host just removes them.
    views_.reset();
    if (!host)
        return;
    views_ = std::make_unique<ShowcaseOverlay>(host, bannerOrder);
    views_->onCornerButton.Add(this, &ShowcaseAdvertService::PressCornerButton);
    views_->onPicture.Add(Delegate<>::Keyed(this, 0, [this] { OnRewardClick.Invoke(); }));
    UpdateViews();
}

bool ShowcaseAdvertService::IsRewardedLoaded(const std::string&) const
{
    // Asks the source on each call, so the answer follows what it can supply at that moment.
    return !showing_ && source_ && !source_().empty();
}

std::string ShowcaseAdvertService::StateText(const std::string& unitId) const
{
    if (showing_)
        return "showing";
    return IsRewardedLoaded(unitId) ? "loaded" : "no_fill";
}

void ShowcaseAdvertService::ShowRewarded(const std::string& unitId)
{
    if (!IsRewardedLoaded(unitId))
        return;
    // Taken once per show, so the set stays fixed while it runs.
    pictures_ = source_();
    showing_ = true;
    earned_ = false;
    elapsed_ = 0;
    UpdateViews();
}

void ShowcaseAdvertService::SetBannerVisible(bool visible)
{
    banner_ = visible;
    bannerPictures_ = visible && source_ ? source_() : Pictures{};
    UpdateViews();
}

float ShowcaseAdvertService::BannerHeight() const
{
    return views_ ? views_->BannerPixels(Application::screenWidth(), Application::screenHeight()) : 0.0f;
}

float ShowcaseAdvertService::RemainingSeconds() const
{
    return std::max(showSeconds_ - elapsed_, 0.0f);
}

void ShowcaseAdvertService::Tick(float seconds)
{
    clock_ += seconds;
    if (showing_)
    {
        elapsed_ += seconds;
        // `earned_` lets completion be raised once per show. The show then stays open until the
        // corner button is pressed.
        if (!earned_ && elapsed_ >= showSeconds_)
        {
            earned_ = true;
            OnRewardComplete.Invoke();
        }
    }
    UpdateViews();
}

void ShowcaseAdvertService::PressCornerButton()
{
    if (!showing_)
        return;
    // The state and views are closed before the events, so a handler sees no show running and can
    // start another.
    showing_ = false;
    pictures_.clear();
    UpdateViews();
    if (!earned_)
        OnRewardSkip.Invoke();
    OnRewardClose.Invoke();
}

void ShowcaseAdvertService::UpdateViews()
{
    if (!views_)
        return;
    views_->ShowBanner(banner_);
    if (banner_)
        views_->UpdateBanner(bannerPictures_, static_cast<size_t>(clock_ / kBannerSeconds));
    views_->ShowOverlay(showing_);
    if (!showing_)
        return;
    // Spread the pictures over the countdown so that each is seen.
    std::shared_ptr<const Sprite> picture;
    if (!pictures_.empty())
    {
        // A 15-second show with two pictures changes every 7.5 seconds; with five, the divisor
        // stops at 3 and it changes every 5. The 0.5 floor also keeps the division below valid
        // when the show has no length.
        float period =
            std::max(showSeconds_ / static_cast<float>(std::min<size_t>(pictures_.size(), 3)), 0.5f);
        picture = pictures_[static_cast<size_t>(elapsed_ / period) % pictures_.size()];
    }
    float remaining = showSeconds_ > 0 ? RemainingSeconds() / showSeconds_ : 0;
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once the time is over.
    views_->UpdateOverlay(picture, static_cast<int>(std::ceil(RemainingSeconds())), remaining, earned_);
}
