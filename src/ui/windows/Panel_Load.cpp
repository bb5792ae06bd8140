/*
 * Fades a cover and a house image in and out around loading. Showing and hiding both go through
 * Fade, and each reports its end through one image only: the house when showing, the cover when
 * hiding. The house's own position is remembered at the start, and both directions put the house
 * back there.
 */
#include "ui/windows/Panel_Load.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UIImage.h"
#include "ui/windows/HouseAnimation.h"

namespace
{
UIImage* FindImage(Node* root, const char* name)
{
    Node* node = root->FindDeep(name);
    UIImage* image = node ? node->GetComponent<UIImage>() : nullptr;
    if (!image)
        Log::Error("Panel_Load: the image {0} is missing", name);
    return image;
}
} // namespace

void Panel_Load::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Load::OnInit()
{
    loadEff = FindImage(GetNode(), "LoadEff");
    House = FindImage(GetNode(), "House");
    for (UIImage* image : {loadEff, House})
        if (image)
        {
            image->SetAlpha(0);
            image->raycastTarget = false;
        }
    if (House)
    {
        HouseAnimator = House->GetNode()->GetComponent<HouseAnimation>();
        HouseOldPos = House->GetNode()->LocalPosition();
    }
    if (HouseAnimator)
        HouseAnimator->Stop();
}

bool Panel_Load::TakesKeys() const
{
    // Follows the cover's alpha, so keys are held from the first step of the fade in until the
    // fade out has ended.
    return loadEff && loadEff->Alpha() > 0;
}

void Panel_Load::Fade(UIImage* image, float alpha, std::function<void()> onComplete)
{
    // A missing image still reports its end, at once, so a load waiting for the effect is not left
    // hanging.
    if (!image)
    {
        if (onComplete)
            onComplete();
        return;
    }
    Node* node = image->GetNode();
    TweenPtr tween = TweenService::To(
        node, [image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, alpha,
        kFadeSeconds);
    // Loading runs whatever the game's time scale is.
    tween->SetLink(node)->SetRealTime();
    if (onComplete)
        tween->OnComplete(std::move(onComplete));
}

void Panel_Load::ShowLoadEff(std::function<void()> onFinished)
{
    Fade(loadEff, 1, nullptr);
    if (HouseAnimator)
    {
        // The hop starts from the house's own place even when a hide is still fading out.
        House->GetNode()->SetLocalPosition(HouseOldPos);
        HouseAnimator->Play();
    }
    Fade(House, 1, std::move(onFinished));
}

void Panel_Load::HideLoadEff(std::function<void()> onFinished)
{
    // Fades still running are stopped first, or they would pull the alpha up against the fade out.
    for (UIImage* image : {loadEff, House})
        if (image)
            TweenService::Kill(image->GetNode());
    if (HouseAnimator)
        HouseAnimator->Stop();
    Fade(loadEff, 0,
         [onFinished = std::move(onFinished)]
         {
             Log::Info("loading effect hidden");
             if (onFinished)
                 onFinished();
         });
    // The house returns to its place only once it is fully transparent, so the jump is not seen.
    Fade(House, 0,
         [this]
         {
             if (House)
                 House->GetNode()->SetLocalPosition(HouseOldPos);
         });
}
