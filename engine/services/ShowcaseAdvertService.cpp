#include "engine/services/ShowcaseAdvertService.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/services/ShowcaseLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
const Color kBackdrop{0.06f, 0.07f, 0.11f, 0.94f};
const Color kPanel{1, 1, 1, 0.08f};
const Color kAccent = Color::FromBytes(255, 196, 64);
const Color kInk{1, 1, 1, 0.92f};
} // namespace

ShowcaseAdvertService::ShowcaseAdvertService(PictureSource source, float showSeconds)
    : source_(std::move(source)), showSeconds_(showSeconds)
{
    AttachToRenderer();
}

ShowcaseAdvertService::~ShowcaseAdvertService()
{
    if (renderer_)
        renderer_->RemoveContributor(this);
}

void ShowcaseAdvertService::AttachToRenderer()
{
    if (renderer_)
        return;
    if (Engine* engine = Engine::CurrentOrNull())
        if ((renderer_ = engine->GetSystem<RenderSystem>()))
            renderer_->AddContributor(this);
}

bool ShowcaseAdvertService::IsRewardedLoaded(const std::string&) const
{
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
    pictures_ = source_();
    showing_ = true;
    earned_ = false;
    elapsed_ = 0;
}

void ShowcaseAdvertService::SetBannerVisible(bool visible)
{
    banner_ = visible;
    bannerPictures_ = visible && source_ ? source_() : Pictures{};
}

float ShowcaseAdvertService::RemainingSeconds() const
{
    return std::max(showSeconds_ - elapsed_, 0.0f);
}

void ShowcaseAdvertService::Tick(float seconds)
{
    AttachToRenderer();
    clock_ += seconds;
    if (!showing_)
        return;
    elapsed_ += seconds;
    if (!earned_ && elapsed_ >= showSeconds_)
    {
        earned_ = true;
        OnRewardComplete.Invoke();
    }
    HandlePointer();
}

void ShowcaseAdvertService::PressCornerButton()
{
    if (!showing_)
        return;
    showing_ = false;
    pictures_.clear();
    if (!earned_)
        OnRewardSkip.Invoke();
    OnRewardClose.Invoke();
}

void ShowcaseAdvertService::HandlePointer()
{
    if (!Input::GetMouseButtonDown(0))
        return;
    Vec3 p = Input::mousePosition();
    ShowcaseLayout layout = ShowcaseLayout::For(Application::screenWidth(), Application::screenHeight());
    if (layout.cornerButton.Contains({p.x, p.y}))
        PressCornerButton();
    else if (layout.picture.Contains({p.x, p.y}))
        OnRewardClick.Invoke();
}

const Sprite* ShowcaseAdvertService::PictureAt(double seconds, const Pictures& pictures, float period) const
{
    if (pictures.empty())
        return nullptr;
    size_t index = static_cast<size_t>(std::floor(seconds / period)) % pictures.size();
    return pictures[index].get();
}

void ShowcaseAdvertService::AppendDraws(DrawList& list)
{
    ShowcaseLayout layout = ShowcaseLayout::For(list.Width(), list.Height());
    if (banner_ && !bannerPictures_.empty())
    {
        ShowcaseLayout::AddRect(list, kBannerLayer, layout.banner, kBackdrop);
        ScreenRect slot = layout.banner;
        slot.w = slot.h;
        size_t count = static_cast<size_t>(layout.banner.w / slot.w);
        size_t first = static_cast<size_t>(clock_ / 3.0);
        for (size_t i = 0; i < count; ++i, slot.x += slot.w)
            if (const auto& sprite = bannerPictures_[(first + i) % bannerPictures_.size()])
                ShowcaseLayout::AddPicture(list, kBannerLayer, *sprite, slot);
    }
    if (!showing_)
        return;
    ShowcaseLayout::AddRect(list, kOverlayLayer, layout.screen, kBackdrop);
    ShowcaseLayout::AddRect(list, kOverlayLayer, layout.picture, kPanel);
    // Spread the pictures over the countdown so each is seen.
    float period = showSeconds_ / static_cast<float>(std::clamp<size_t>(pictures_.size(), 1, 3));
    if (const Sprite* sprite = PictureAt(elapsed_, pictures_, std::max(period, 0.5f)))
        ShowcaseLayout::AddPicture(list, kOverlayLayer, *sprite, layout.picture);

    ScreenRect bar = layout.countdownBar;
    ShowcaseLayout::AddRect(list, kOverlayLayer, bar, kPanel);
    bar.w *= showSeconds_ > 0 ? RemainingSeconds() / showSeconds_ : 0;
    ShowcaseLayout::AddRect(list, kOverlayLayer, bar, kAccent);

    ShowcaseLayout::AddRect(list, kOverlayLayer, layout.cornerButton, kPanel);
    if (earned_)
        ShowcaseLayout::AddCloseMark(list, kOverlayLayer, layout.cornerButton, kInk);
    else
    {
        ShowcaseLayout::AddSkipMark(list, kOverlayLayer, layout.cornerButton, kInk);
        ShowcaseLayout::AddNumber(list, kOverlayLayer, static_cast<int>(std::ceil(RemainingSeconds())),
                                  layout.digits, kAccent);
    }
}
