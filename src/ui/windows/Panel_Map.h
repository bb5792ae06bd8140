#pragma once
// The window of the world map. In the pack list it shows the picture of the day, then one card
// per level pack in catalogue order; once a pack is open, a title bar with the pack's name over the map, an
// unfinished tag on each started level, fireworks after a whole pack was finished, and the tutorial's hand.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "shell/base/GState.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"
#include "ui/windows/ITutorialStep.h"

#include <cstdint>
#include <map>
#include <string>

class BigLvItem;
class DailyCard;
class LocalizationText;
class MapPreview;
class ScrollRect;

class Panel_Map : public ComponentOf<Panel_Map, BaseWindow>, public ITutorialStep
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Map/Panel_Map"};
    static constexpr int32_t kTutorialPack = 40;
    static constexpr float kFireworksSeconds = 8.0f;

    std::map<int32_t, BigLvItem*> mapID_BigLvItemDict;
    // The list's scroll fraction that brings a pack's card to the top.
    std::map<int32_t, float> mapID_percent;
    int32_t CanViewSize = 0;
    float OneItemPercent = 0;
    float h = 0;
    bool isFirstShowMapList = true;

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnShow(const WindowData& showData) override;
    void OnClickCollider(Node* node) override;
    // The back key: on a pack's map, the HUD's menu button (back to the pack list) answers it.
    void OnAndroidBackDown() override;
    void OnWindowDestroy() override;

    // Event handlers.
    void OnLevelLoadFromBigMap(Node* levelBase, const std::string& levelName);
    void OnJumpScene(GState state);
    void OnLevelFinished(const std::string& levelName, const std::string& bigLv);
    void OnScreenSizeChanged(int width, int height);

    void ShowMapList(bool active);
    void CheckPlayFinishedEff();
    void ShowFireEff(bool active);
    BigLvItem* GetBigLvItem(int32_t id) const;
    void ShowList(int32_t id);
    // Also when the world map has built a pack, so that the title bar names the pack on screen
    // however it was opened.
    void UpdateSelectedItem(int32_t id);
    void UpdateAllBigItemProgress();
    // The card of a pack whose pictures changed (the player's own) is drawn again.
    void RefreshCard(int32_t id);
    // Lays out the scroll fractions from the list's present geometry.
    void InitScrollPercent();

    void OnStepTutorial(TutorialID stepID) override;
    void OnStepTutorialFinish(TutorialID stepID) override;

    ScrollRect* List() const { return m_ScrollView; }
    DailyCard* Daily() const { return dailyCard_; }
    bool FireworksShown() const;

private:
    void BuildItems();
    void ShowHandAt(Vec3 uiPosition, float rotation, Vec3 bob);
    void ShowHandOverLevel(int x, int y);
    // The tutorial's first step, once the list is in front.
    void StartPackStep();
    // The title's add button, on the map of the player's own pack where a file chooser asks for
    // more pictures; the name moves over for it.
    void ShowAddPicture(int32_t packId);

    Node* MapList = nullptr;
    ScrollRect* m_ScrollView = nullptr;
    Node* m_Viewport = nullptr;
    Node* m_Content = nullptr;
    Node* m_ItemTemplate = nullptr;
    Node* UnFinishedTag = nullptr;
    Node* tutorialHand = nullptr;
    Node* tutorialText = nullptr;
    Node* TitleRoot = nullptr;
    LocalizationText* BigName = nullptr;
    Node* addPicture_ = nullptr;
    Node* Finish = nullptr;
    MapPreview* m_MapPreview = nullptr;
    // The picture of the day, above the packs; none in a resource without it.
    DailyCard* dailyCard_ = nullptr;
    // Bumped by every start and stop of the fireworks, so an old stop timer leaves new ones be.
    uint64_t fireworksRun_ = 0;
    // The first step waits for the list: a level opened at start keeps it hidden.
    bool packStepPending_ = false;
};
