#pragma once
// The head-up display, on screen for the whole run: the bucket counter with its recovery
// countdown, the star total, the two free-bucket offers (a bottom button that slides in and a
// flying one that crosses the top of the screen) and the menu button of the world map.
#include "config/globalDefine.h"
#include "engine/timer/CallbackTimer.h"
#include "shell/base/GState.h"
#include "shell/base/MapType.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

#include <functional>
#include <string>

class ParticleSystem;
class RectTransform;
class Text;

class Panel_Fixed : public ComponentOf<Panel_Fixed, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Common/Panel_Fixed"};

    // Anchored positions of the offers.
    static constexpr float kBottomShownX = 318;
    static constexpr float kBottomHiddenX = -280;
    static constexpr float kBottomGameY = 456;
    static constexpr float kBottomGameTallY = 412;
    static constexpr float kFlyHiddenX = 115;
    static constexpr float kFlyFarX = -1300;
    static constexpr float kFlyPassSeconds = 5;
    static constexpr float kFlyRestSeconds = 30;
    static constexpr float kBottomBlockSeconds = 180;
    static constexpr float kRecoverFullX = 10;
    static constexpr float kRecoverCountingX = -12.5f;

    // Whether the tutorial's level is open; none: never. The tutorial sets it.
    static inline std::function<bool()> IsRunnigTutorialLevel;

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnClickCollider(Node* node) override;
    // The back key: the menu button, back to the pack list.
    void OnAndroidBackDown() override;
    void OnWindowDestroy() override;

    // The menu button, visible exactly while a pack is on the world map.
    void ShowBottom(bool active);
    void PlayBuckEffect();

    // Event handlers.
    void OnPaintBucketChange();
    void OnPaintBucketRecoverOpen(const std::string& time);
    void OnPaintBucketRecoverTimeUpdate(const std::string& time);
    void OnJumpScene(GState state);
    void OnPaintBucketPoor();
    void OnPaintBucketFull();
    void OnTileLayerFinshed(MapType type);
    void UpdateStarui(float delay);

    // The tutorial's level is open: neither offer shows.
    static bool InTutorialLevel();

    void CheckBottomFreeBucket();
    void CheckFlyFreeBucket();

    globalDefine global;
    float FreeBucketBtnY = 0;
    bool canTriggerBottomPB = true;
    bool canTriggerFlyPB = true;
    TimerHandle TriggerBottomPBTimer;
    TimerHandle TriggerFlyPBTimer;

private:
    void Subscribe(bool on);
    void RefreshRecoverNum();
    void SetStarText();
    void ShowBottomFreeBucket();
    void HideBottomFreeBucket();
    void PlaceBottomFreeBucket();
    // Starts the flying offer's cycle (rest, then the check and a flight) unless one runs.
    void StartFlyFreeBucket();
    bool FlyCycleRunning() const;
    // Leaving the level ends a flight in the air.
    void LeaveFlyFreeBucket();
    void FlyFreeBucket();
    void HideFlyFreeBucket();
    void OnClickBottomFreeBucket();
    void OnClickFlyFreeBucket();
    void ShowADBucketPop();
    void StartFlyRest();
    // The open level has a record and is not finished yet.
    static bool LevelInPlay();

    Node* Top = nullptr;
    Node* Bottom = nullptr;
    Node* PaintBucketBtn = nullptr;
    ParticleSystem* bucketEff = nullptr;
    Text* PaintBucketNum = nullptr;
    Text* PaintBucketNumRecover = nullptr;
    Text* PaintBucketNumRecoverNum = nullptr;
    Text* StarTotal = nullptr;
    Node* FlyBucketBtn = nullptr;
    Node* FreeBucketBtn = nullptr;
    Node* MenuBtn = nullptr;
    TimerHandle starTimer_;
    int flyPass_ = 0;
    bool subscribed_ = false;
};
