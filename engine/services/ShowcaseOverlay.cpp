/*
 * Builds two separate node trees under a host, a full-screen picture show and a banner strip, and
 * afterwards only changes what their components display. Both start hidden; showing a view and
 * filling it are separate calls, and the caller supplies the countdown, the pictures and the
 * banner's position. Taps travel the other way, from the buttons through two events to whoever
 * listens. The host's tree owns the nodes, so links tell the destructor whether they still exist.
 */
#include "engine/services/ShowcaseOverlay.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"

#include <string>

namespace
{
const Color kBackdrop{0.06f, 0.07f, 0.11f, 0.94f};
const Color kPanel{1, 1, 1, 0.10f};
const Color kAccent = Color::FromBytes(255, 196, 64);
const Color kInk{1, 1, 1, 0.92f};

// Both roots get their scaler here, and BannerPixels later reads the banner's to convert units to
// pixels.
Node* MakeRoot(Node* host, const std::string& name, int order)
{
    Node* root = host->CreateChild(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<UILayer>()->sortingOrder = order;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    return root;
}

// Where the two anchors differ along an axis, the size is added to the stretch between them; where
// they coincide, it is the size itself.
RectTransform* MakeRect(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 anchored, Vec2 size)
{
    auto* rt = parent->CreateChild(name)->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt;
}

UIImage* MakeImage(RectTransform* rt, Color color)
{
    auto* image = rt->GetNode()->AddComponent<UIImage>();
    image->color = color;
    return image;
}

Text* MakeText(RectTransform* rt, int fontSize, Color color)
{
    auto* text = rt->GetNode()->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->wrap = false;
    return text;
}
} // namespace

ShowcaseOverlay::ShowcaseOverlay(Node* host, int bannerOrder)
{
    BuildOverlay(host);
    BuildBanner(host, bannerOrder);
    // Links can only be taken once the builders have set the roots.
    overlayLink_ = NodeLink(overlay_);
    bannerLink_ = NodeLink(banner_);
}

ShowcaseOverlay::~ShowcaseOverlay()
{
    // When the host has already taken the tree down, the button and picture pointers are stale
    // too, so they are touched only while the link still answers.
    if (Node* overlay = overlayLink_.Get())
    {
        cornerButton_->onClick.Clear();
        picture_->GetNode()->GetComponent<Button>()->onClick.Clear();
        Destroy(overlay);
    }
    if (Node* banner = bannerLink_.Get())
        Destroy(banner);
}

void ShowcaseOverlay::BuildOverlay(Node* host)
{
    const Vec2 center{0.5f, 0.5f}, topLeft{0, 1}, topRight{1, 1};
    overlay_ = MakeRoot(host, "AdvertOverlay", kOverlayOrder);
    // Stretched over the screen and a raycast target, so no tap reaches what lies beneath.
    MakeImage(MakeRect(overlay_, "Backdrop", {0, 0}, {1, 1}, center, {}, {}), kBackdrop);

    // The frame spans -380 to 500 around the screen's centre, which leaves 38 units between it and
    // the top of the track below.
    RectTransform* frame = MakeRect(overlay_, "Frame", center, center, center, {0, 60}, {880, 880});
    MakeImage(frame, kPanel);
    // Stretched over the frame and 40 units smaller each way, so 20 units of panel show on every
    // side.
    picture_ = MakeImage(MakeRect(frame->GetNode(), "Picture", {0, 0}, {1, 1}, center, {}, {-40, -40}),
                         Color::White());
    picture_->preserveAspect = true;
    // The event is raised at the time of the tap, so listeners added after construction are heard
    // as well.
    picture_->GetNode()->AddComponent<Button>()->onClick.Add(
        Delegate<>::Keyed(this, 0, [this] { onPicture.Invoke(); }));

    RectTransform* track = MakeRect(overlay_, "Track", center, center, center, {0, -430}, {880, 24});
    MakeImage(track, kPanel)->raycastTarget = false;
    // The bar covers the whole track; UpdateOverlay shortens it by its fill amount and leaves the
    // rectangle alone.
    bar_ = MakeImage(MakeRect(track->GetNode(), "Bar", {0, 0}, {1, 1}, center, {}, {}), kAccent);
    bar_->type = UIImage::Type::Filled;
    bar_->fillMethod = UIImage::FillMethod::Horizontal;
    bar_->fillOrigin = 0;
    bar_->raycastTarget = false;

    countdown_ = MakeText(MakeRect(overlay_, "Countdown", topLeft, topLeft, topLeft, {60, -50}, {220, 150}),
                          96, kAccent);
    countdown_->alignment = Text::Anchor::MiddleLeft;

    // Anchor and pivot share the top right corner, so the button stays 50 units from both edges
    // whatever the screen's shape.
    RectTransform* corner =
        MakeRect(overlay_, "CornerButton", topRight, topRight, topRight, {-50, -50}, {150, 150});
    MakeImage(corner, kPanel);
    cornerButton_ = corner->GetNode()->AddComponent<Button>();
    cornerButton_->onClick.Add(Delegate<>::Keyed(this, 1, [this] { onCornerButton.Invoke(); }));
    cornerLabel_ = MakeText(MakeRect(corner->GetNode(), "Label", {0, 0}, {1, 1}, center, {}, {}), 96, kInk);
    overlay_->SetActive(false);
}

void ShowcaseOverlay::BuildBanner(Node* host, int order)
{
    banner_ = MakeRoot(host, "AdvertBanner", order);
    RectTransform* strip = MakeRect(banner_, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kBannerHeight});
    MakeImage(strip, kBackdrop);
    // The slots run on past narrow screens; the strip ends them at its edge.
    strip->GetNode()->AddComponent<Mask>();
    for (int i = 0; i < kBannerSlots; ++i)
    {
        // Slots are 140 units wide and start every 150: the first at 10, the twelfth at 1660,
        // ending at 1800, well past the 1080 reference width.
        float side = kBannerHeight - 20;
        RectTransform* slot = MakeRect(strip->GetNode(), "Slot" + std::to_string(i), {0, 0.5f}, {0, 0.5f},
                                       {0, 0.5f}, {10 + i * (side + 10), 0}, {side, side});
        UIImage* image = MakeImage(slot, Color::White());
        image->preserveAspect = true;
        image->raycastTarget = false;
        // Kept from left to right, the order in which UpdateBanner deals out the pictures.
        slots_.push_back(image);
    }
    banner_->SetActive(false);
}

void ShowcaseOverlay::ShowOverlay(bool visible)
{
    overlay_->SetActive(visible);
}

void ShowcaseOverlay::UpdateOverlay(const std::shared_ptr<const Sprite>& picture, int secondsLeft,
                                    float remaining, bool earned)
{
    picture_->sprite = picture;
    // With no picture the image turns fully transparent, so no blank square is left in the frame.
    picture_->color = picture ? Color::White() : Color::Clear();
    countdown_->text = earned ? std::string() : std::to_string(secondsLeft);
    bar_->fillAmount = remaining;
    // Skip before the reward is earned, close afterwards.
    cornerLabel_->text = earned ? "\xC3\x97" : "\xC2\xBB";
}

void ShowcaseOverlay::ShowBanner(bool visible)
{
    banner_->SetActive(visible);
}

// Depends on the scaler and not on whether the banner is visible, so a hidden banner reports its
// height too. At a scale of 0.5 the result is 80 pixels; once the banner's node is gone it is 0.
float ShowcaseOverlay::BannerPixels(int screenWidth, int screenHeight) const
{
    const Node* banner = bannerLink_.Get();
    const CanvasScaler* scaler = banner ? banner->GetComponent<CanvasScaler>() : nullptr;
    return scaler ? kBannerHeight * scaler->ScaleFactor(screenWidth, screenHeight) : 0.0f;
}

void ShowcaseOverlay::UpdateBanner(const std::vector<std::shared_ptr<const Sprite>>& pictures, size_t first)
{
    for (size_t i = 0; i < slots_.size(); ++i)
    {
        // Wraps around the list, so few pictures repeat along the strip: with 5 pictures and a
        // first of 3, the slots show 3, 4, 0, 1, 2, 3 and so on. Raising the first by one moves
        // everything one slot to the left. The empty check also guards the remainder against a
        // zero divisor.
        slots_[i]->sprite = pictures.empty() ? nullptr : pictures[(first + i) % pictures.size()];
        slots_[i]->color = pictures.empty() ? Color::Clear() : Color::White();
    }
}
