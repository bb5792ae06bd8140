#pragma once
// The loading effect: a full-screen cover and a hopping house that fade in while the game loads
// something and out again. The window stays shown above everything for the whole run; between
// loads both images are fully transparent and never catch taps.
#include "engine/core/Math.h"
#include "shell/base/TransitionMgr.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

#include <functional>

class HouseAnimation;
class UIImage;

class Panel_Load : public ComponentOf<Panel_Load, BaseWindow>, public LoadingEffect
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Load/Panel_Load"};
    static constexpr float kFadeSeconds = 0.3f;

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    // While a load runs the keys stop here; between loads they reach the windows beneath.
    bool TakesKeys() const override;

    void ShowLoadEff(std::function<void()> onFinished = nullptr);
    void HideLoadEff(std::function<void()> onFinished = nullptr);

    void PlayShow(std::function<void()> onFinish) override { ShowLoadEff(std::move(onFinish)); }
    void PlayHide(std::function<void()> onFinish) override { HideLoadEff(std::move(onFinish)); }

    UIImage* loadEff = nullptr;
    UIImage* House = nullptr;
    HouseAnimation* HouseAnimator = nullptr;
    Vec3 HouseOldPos{};

private:
    static void Fade(UIImage* image, float alpha, std::function<void()> onComplete);
};
