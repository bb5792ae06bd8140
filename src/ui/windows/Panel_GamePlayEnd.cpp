// The end of a level on the gameplay panel: well done, the replay, the way back sliding in, and
// then the level's one pop-up.
#include "ui/windows/Panel_GamePlay.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "painting/PlayCamera.h"
#include "player/DailyPicture.h"
#include "player/UserData.h"
#include "shell/base/FrameDelay.h"
#include "tileworld/EffMgr.h"
#include "ui/windows/ITutorialGuide.h"
#include "ui/windows/LevelEndPopup.h"
#include "ui/windows/PictureOrder.h"
#include "ui/windows/WindowSound.h"

namespace
{
// The map button's right edge keeps the HUD's 36-unit screen margin.
constexpr float kGoToMapShownX = 24.0f;
constexpr float kWayBackSlideSeconds = 1.0f;
constexpr float kPopSeconds = 0.5f;

int32_t FinishedLevelCount()
{
    if (!GameMgr::Instance || !GameMgr::Instance->GameUserData())
        return 0;
    return GameMgr::Instance->GameUserData()->GetMapRecord().GetTotalFinishedLvNum();
}
} // namespace

void Panel_GamePlay::PlayLevelEnd()
{
    WindowSound::PlaySound("tile_completion");
    FrameDelay::Instance()->DelayDoAction(1.0f, WhileSameLevel(
                                                    []
                                                    {
                                                        if (EffMgr* effects = EffMgr::InstanceNotAutoCreate())
                                                            effects->PlayFinishedEff(true);
                                                    }));
    ShowWellDone();
    // The finished picture is seen whole, below the plate, however close the player had looked.
    if (GameMgr::Instance && GameMgr::Instance->GetPlayCamera())
        GameMgr::Instance->GetPlayCamera()->ResetView();
    GameReplay::Instance()->RePlayPaintedStep(LevelName(), WhileSameLevel([this] { AfterLevelReplay(); }));
}

// The way back slides in; the level's one pop-up waits until it has, so it covers neither the
// replay nor the reward.
void Panel_GamePlay::AfterLevelReplay()
{
    for (Node* button : {NextLv, GOTOMAP, ShareBtn})
        if (button)
            button->SetActive(true);
    OfferNextPicture();
    auto popup = WhileSameLevel(
        [this]
        {
            endSettled_ = true;
            LevelEndPopup::ShowFor(FinishedLevelCount());
        });
    if (!GOTOMAP)
    {
        popup();
        return;
    }
    TweenService::LocalMoveX(GOTOMAP, kGoToMapShownX, kWayBackSlideSeconds)->OnComplete(std::move(popup));
}

void Panel_GamePlay::ShowWellDone()
{
    if (Finish_welldone)
        Finish_welldone->SetActive(true);
    // The strip pops up with the plate, so the picture makes room for both at once.
    if (DailyBonusStrip && DailyBonusEarned())
    {
        DailyBonusStrip->SetActive(true);
        DailyBonusStrip->SetLocalScale({0, 0, 0});
        TweenService::Scale(DailyBonusStrip, 1.0f, kPopSeconds)->SetEase(Ease::OutBack);
        Log::Info("end screen: {0} earned the picture of the day's bonus star", LevelName());
    }
    if (!WellDone)
        return;
    TweenService::Kill(WellDone);
    TweenService::Scale(WellDone, 1.0f, kPopSeconds)
        ->SetEase(Ease::OutBack)
        ->OnComplete(WhileSameLevel([this] { Test_Star_btn(); }));
}

void Panel_GamePlay::PrepareEndScreen()
{
    for (Node* node : {Finish_welldone, ReplayRoot, ShareBtn})
        if (node)
            node->SetActive(isAlreadyFinished);
    if (PictureName)
        PictureName->text = PictureOrder::Title(LevelName());
    if (WellDone)
    {
        TweenService::Kill(WellDone);
        const float scale = isAlreadyFinished ? 1.0f : 0.0f;
        WellDone->SetLocalScale({scale, scale, scale});
    }
    // The way to the map stands beside the way to the next picture, as it did when it was painted.
    if (GOTOMAP && isAlreadyFinished)
    {
        TweenService::Kill(GOTOMAP);
        const Vec3 p = GOTOMAP->LocalPosition();
        GOTOMAP->SetLocalPosition({kGoToMapShownX, p.y, p.z});
    }
    if (NextPicture)
        NextPicture->SetActive(false);
    if (isAlreadyFinished)
        OfferNextPicture();
    const UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    dailyBonusOpen_ = !isAlreadyFinished && user && DailyPicture::BonusOpen(*user);
}

// Open when the level opened and had since: only this level's finish can have given it.
bool Panel_GamePlay::DailyBonusEarned() const
{
    const UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    return dailyBonusOpen_ && user && !DailyPicture::BonusOpen(*user);
}

void Panel_GamePlay::Test_Star_btn()
{
    if (!Star_btn)
        return;
    Star_btn->SetActive(true);
    TweenService::Kill(Star_btn);
    TweenService::LocalRotate(Star_btn, {0, 0, -kStarBtnAngle}, 0.5f)
        ->SetLoops(-1, LoopType::Yoyo)
        ->SetEase(Ease::Linear)
        ->SetFrameRate(Tween::kIdleFramesPerSecond);
}

void Panel_GamePlay::OfferNextPicture()
{
    // The tutorial's picture leads only back to the map, where its last step waits.
    ITutorialGuide* guide = ITutorialGuide::Current();
    nextPicture_ =
        guide && guide->IsRunnigTutorialLevel() ? std::string() : PictureOrder::NextPicture(LevelName());
    if (NextPicture)
        NextPicture->SetActive(!nextPicture_.empty());
}
