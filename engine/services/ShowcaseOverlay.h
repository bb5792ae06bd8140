#pragma once
// The views of the showcase adverts, built of interface nodes under a host node: a full-screen
// overlay (backdrop that takes every tap, picture, countdown, progress bar and a corner button)
// and a banner strip along the bottom of the screen. Both are root layers drawn above the game.
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/timer/NodeLink.h"

#include <memory>
#include <vector>

class Button;
class Node;
class Text;
class UIImage;

class ShowcaseOverlay
{
public:
    static constexpr int kOverlayOrder = 32000;
    // Where the banner draws unless its host says: in front of the game's windows.
    static constexpr int kBannerOrder = 31000;
    static constexpr int kBannerSlots = 12;
    // The strip's height in interface units (1080 x 1920 reference).
    static constexpr float kBannerHeight = 160;

    // Builds both views, hidden, under `host`, which owns them.
    explicit ShowcaseOverlay(Node* host, int bannerOrder = kBannerOrder);
    // Takes the views down when they still exist, so no button calls back into a gone overlay.
    ~ShowcaseOverlay();
    ShowcaseOverlay(const ShowcaseOverlay&) = delete;
    ShowcaseOverlay& operator=(const ShowcaseOverlay&) = delete;

    // What a tap on the corner button and on the picture raise.
    Event<> onCornerButton;
    Event<> onPicture;

    void ShowOverlay(bool visible);
    // The countdown in whole seconds (hidden once earned), the bar's remaining share, and the
    // corner button as skip (before earning) or close.
    void UpdateOverlay(const std::shared_ptr<const Sprite>& picture, int secondsLeft, float remaining,
                       bool earned);
    void ShowBanner(bool visible);
    void UpdateBanner(const std::vector<std::shared_ptr<const Sprite>>& pictures, size_t first);
    // The strip's height in screen pixels on a screen of that size.
    float BannerPixels(int screenWidth, int screenHeight) const;

    Node* OverlayRoot() const { return overlay_; }
    Node* BannerRoot() const { return banner_; }
    Button* CornerButton() const { return cornerButton_; }

private:
    void BuildOverlay(Node* host);
    void BuildBanner(Node* host, int order);

    NodeLink overlayLink_;
    NodeLink bannerLink_;
    Node* overlay_ = nullptr;
    Node* banner_ = nullptr;
    UIImage* picture_ = nullptr;
    Text* countdown_ = nullptr;
    UIImage* bar_ = nullptr;
    Button* cornerButton_ = nullptr;
    Text* cornerLabel_ = nullptr;
    std::vector<UIImage*> slots_;
};
