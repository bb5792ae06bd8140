#pragma once
// The window over a level being painted: the row of colour buttons of the running layer, the
// progress bar with its three star slots, the star that flies into a slot when a layer is done,
// the end of a level (well done, the picture of the day's bonus, the replay, the buttons back to the
// map and the Share button),
// the replay and Share buttons of a finished level, the advert banner and the tutorial's hand.
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "shell/base/MapType.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"
#include "ui/windows/GamePlayHand.h"
#include "ui/windows/ITutorialStep.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MapRecord;
class ScrollRect;
class Text;
class UIColorBtn;
class UIImage;

class Panel_GamePlay : public ComponentOf<Panel_GamePlay, BaseWindow>, public ITutorialStep
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/GamePlay/Panel_GamePlay"};
    static constexpr int kColorBtnCount = 30;
    // Colour buttons shown whole at once; the next one shows half at the row's edge.
    static constexpr int oneLineNum = 5;
    static constexpr float kStarFlightSeconds = 2.0f;
    static constexpr float kRowScrollSeconds = 0.4f;
    // The star-advert button rocks between this tilt and its mirror.
    static constexpr float kStarBtnAngle = 2.0f;

    std::vector<UIColorBtn*> m_UIColorBtns;
    int32_t currentNumberCount = 0;
    // Steps of a button's width the row scrolls from its start to its end, and one step as a share
    // of that scroll (at most 1).
    int32_t maxGridMove = 0;
    float oneGridPercent = 0;
    // Points into the player's records, which outlive every level.
    MapRecord* m_MapRecord = nullptr;
    bool isAlreadyFinished = false;
    MapType m_curMapType = MapType::MapGround;
    // The slot the next layer's star flies to: -1, then 0 from a third of the picture on.
    int32_t NextStar = -1;
    float ang = 0;
    bool isRunningTutorial = false;
    TutorialID currentTutorialID = TutorialID::StepClickBigMap;

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnShow(const WindowData& showData) override;
    void OnHide(const WindowData& hideData) override;
    void OnClickCollider(Node* node) override;
    // The back key: the way back to the map, when it is shown.
    void OnAndroidBackDown() override;
    void OnWindowDestroy() override;

    // Event handlers.
    void OnMapStart(MapRecord& record);
    void OnNumberFinished(MapType type, int number);
    void FillStar(float progress);
    void StarInit(float progress);
    void OnTileLayerFinshed(MapType type);
    void OnReplayFinished();

    // Tutorial steps.
    void OnStepTutorial(TutorialID stepID) override;
    void OnStepTutorialFinish(TutorialID stepID) override;
    // None outside 0..29.
    UIColorBtn* GetUIColorBtn(int index) const;

    // Shows the star-advert button and rocks it.
    void Test_Star_btn();
    void InitFillStar(int k);
    static int32_t NextStarOf(float progress);

    // The end screen of the level just finished has shown all it shows (its pop-up included);
    // true from the start in a level reopened finished.
    bool EndScreenSettled() const { return endSettled_; }

    // The flying star, for those who watch it.
    Node* FlyingStar() const { return Start; }

private:
    void InitColorBtn();
    void UpdateColorBtn();
    void LayOutRow();
    std::vector<UIColorBtn*> ShownColorBtns() const;
    void CheckFinishedColorBtn();
    // Brings the next unfinished colour after `retired` (0: from the start) to the row's start.
    void ScrollToNextColor(int retired = 0);
    void ScrollRowTo(float position, bool animate);
    void PickColor(UIColorBtn* button);
    void ResetPanel();
    void StartAnimation(std::function<void()> onComplete);
    void OpenNextLayer();
    void PlayLevelEnd();
    void AfterLevelReplay();
    // Shows the way to the pack's next unfinished picture, when there is one.
    void OfferNextPicture();
    void ShowWellDone();
    // What a level shows of its end screen as it opens: all of it but the way on for a picture
    // finished before, nothing for one still to paint.
    void PrepareEndScreen();
    // The picture of the day painted to the end on its day: its bonus star came with this finish.
    bool DailyBonusEarned() const;
    void OnClickReplay();
    // Writes the finished level's replay and picture for the player and says where they went.
    void OnClickShare();
    void CheckTutorialSteps();
    // Runs `action` only if no other level started and the window was not hidden meanwhile.
    std::function<void()> WhileSameLevel(std::function<void()> action);
    std::string LevelName() const;

    Node* Star_btn = nullptr;
    Node* Start = nullptr;
    ScrollRect* m_ScrollView = nullptr;
    Node* m_Content = nullptr;
    Node* m_ColorBtnTemplate = nullptr;
    float m_RowPadding = 0;
    TweenPtr m_RowGlide;
    float m_RowGlideTarget = 0;
    // The window's bottom edge as designed, below the banner's band.
    float m_DesignedBottom = 0;
    Node* WellDone = nullptr;
    Node* Finish_welldone = nullptr;
    Node* GOTOMAP = nullptr;
    Node* NextLv = nullptr;
    Node* NextPicture = nullptr;
    Node* ShareBtn = nullptr;
    Text* PictureName = nullptr;
    Node* DailyBonusStrip = nullptr;
    // Today's bonus star was still to be had when the level opened.
    bool dailyBonusOpen_ = false;
    std::string nextPicture_;
    GamePlayHand m_Hand;
    Node* m_Slider = nullptr;
    UIImage* m_SliderFill = nullptr;
    Node* starlist = nullptr;
    Node* ReplayRoot = nullptr;
    // Bumped by every level start and hide; delayed steps of an earlier level see it changed.
    uint64_t levelRun_ = 0;
    bool endSettled_ = false;
};
