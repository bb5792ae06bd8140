#pragma once
// The advert service the game shows its adverts through: rewarded units by id and one banner.
// A rewarded show ends with OnRewardComplete (earned) or OnRewardSkip, then OnRewardClose.
// Events are raised on the main thread.
#include "engine/core/Event.h"

#include <string>

class Node;

class AdvertService
{
public:
    virtual ~AdvertService() = default;

    virtual std::string Version() const = 0;
    // Whether a show of `unitId` could start now.
    virtual bool IsRewardedLoaded(const std::string& unitId) const = 0;
    // Does nothing unless the unit is loaded.
    virtual void ShowRewarded(const std::string& unitId) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    virtual bool BannerVisible() const = 0;
    // Screen pixels along the bottom edge that the banner covers while shown, so that the screen
    // showing it can keep that band free; 0 for a service that draws no banner.
    virtual float BannerHeight() const { return 0; }
    // A short word for the unit's state ("loaded", "showing", "no_fill").
    virtual std::string StateText(const std::string& unitId) const = 0;
    // Advances a running show by unscaled seconds; called once per frame.
    virtual void Tick(float seconds) {}
    // Where a service that draws its own adverts puts its views; `host` owns them. The banner draws
    // at `bannerOrder` among the interface layers, a rewarded show in front of everything.
    virtual void AttachViews(Node* host, int bannerOrder) {}

    Event<> OnRewardComplete;
    Event<> OnRewardSkip;
    Event<> OnRewardClose;
    // The viewer tapped the advert itself.
    Event<> OnRewardClick;
};
