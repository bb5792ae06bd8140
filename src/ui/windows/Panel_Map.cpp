/*
 * Runs the home screen's list of picture packs, and the title, fireworks and tutorial hand that go
 * with the world map. OnInit finds the nodes, makes one card for each pack and subscribes to the
 * game's events; measuring and scrolling wait a frame for the layout. A tap on a card stores that
 * pack as the last one, announces it through OnClickNewMap and marks its card, while ShowMapList
 * switches between the list and the open pack. Delayed calls check the node's alive token first,
 * because the window can be destroyed before they run.
 */
#include "ui/windows/Panel_Map.h"

#include "ads/AdMgr.h"
#include "audio/SoundManager.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UILayer.h"
#include "painting/GameMgr.h"
#include "player/UserData.h"
#include "shell/base/FrameDelay.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/DailyCard.h"
#include "ui/windows/ITutorialGuide.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/MapPreview.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_Import.h"
#include "ui/windows/Panel_SetPanle.h"
#include "ui/windows/WindowSound.h"
#include "worldmap/catalogue/MapInfo.h"
#include "worldmap/mypictures/MyPictures.h"
#include "worldmap/mypictures/MyPicturesPack.h"
#include "worldmap/runtime/MapMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// For nodes the resource has to have. The daily card is looked up with a plain Find instead, since
// its absence is no error.
Node* Need(Node* root, const char* path)
{
    Node* node = root->Find(path);
    if (!node)
        Log::Error("Panel_Map: its resource has no node \"{0}\"", path);
    return node;
}

void SetActive(Node* node, bool active)
{
    if (node)
        node->SetActive(active);
}

// Null while there is no game manager or no player data, so callers check the result.
UserData* Player()
{
    return GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
}

// The static empty list lets this return a reference even without a catalogue. The order here is
// the order of the cards, and the scroll fractions are worked out from it.
const std::vector<int32_t>& SortedPacks()
{
    static const std::vector<int32_t> none;
    const MapInfo* catalogue = GameMgr::Instance ? GameMgr::Instance->GetMapInfo() : nullptr;
    return catalogue ? catalogue->SortMapIDS : none;
}

void ShowHudBottom(bool active)
{
    if (Panel_Fixed* hud = UIManager::Instance()->GetWindow<Panel_Fixed>(false, false))
        hud->ShowBottom(active);
}
} // namespace

void Panel_Map::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Normal2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Map::OnInit()
{
    Node* root = GetNode();
    OpeniPhoneX(root->GetComponent<UILayer>());
    MapList = Need(root, "MapList");
    if (Node* scroll = Need(root, "MapList/Scroll View"))
        m_ScrollView = scroll->GetComponent<ScrollRect>();
    m_Viewport = Need(root, "MapList/Scroll View/Viewport");
    m_Content = Need(root, "MapList/Scroll View/Viewport/Content");
    m_ItemTemplate = Need(root, "MapList/Scroll View/Viewport/Content/BigLvItem");
    if (Node* daily = root->Find("MapList/Scroll View/Viewport/Content/DailyCard"))
        dailyCard_ = daily->GetComponent<DailyCard>();
    UnFinishedTag = Need(root, "UnFinishedTag");
    // Kept hidden as a template: OnLevelLoadFromBigMap copies it onto levels and switches on the
    // copy.
    SetActive(UnFinishedTag, false);
    tutorialHand = Need(root, "tutorialHand");
    tutorialText = Need(root, "tutorialText");
    SetActive(tutorialText, false);
    TitleRoot = Need(root, "TitleRoot");
    if (Node* title = Need(root, "TitleRoot/BigName"))
        BigName = title->GetComponent<LocalizationText>();
    addPicture_ = Need(root, "TitleRoot/AddPicture");
    Finish = Need(root, "Finish");
    m_MapPreview = root->GetComponent<MapPreview>();
    // The window starts with the list, which goes without the HUD's bottom part;
    // ShowMapList(false) brings that back for an open pack.
    ShowHudBottom(false);
    BuildItems();
    // The cards have only just been made, so measuring and scrolling wait until the next frame has
    // laid them out.
    FrameDelay::Instance()->DelayFrameDoAction(1,
                                               [this, alive = root->AliveToken()]
                                               {
                                                   if (!*alive)
                                                       return;
                                                   // Has to come before ShowList, which reads the
                                                   // fractions measured here.
                                                   InitScrollPercent();
                                                   if (UserData* user = Player())
                                                       ShowList(user->GetCommonRecord().LastMap);
                                                   // A picture of the day with its star to be had
                                                   // greets the player at the top of the list.
                                                   if (dailyCard_ && dailyCard_->OffersBonus() &&
                                                       m_ScrollView)
                                                       m_ScrollView->SetVerticalNormalizedPosition(1.0f);
                                               });
    GameResponse::OnLevelLoadFromBigMap.Add(this, &Panel_Map::OnLevelLoadFromBigMap);
    GameResponse::OnJumpScene.Add(this, &Panel_Map::OnJumpScene);
    GameResponse::OnLevelFinished.Add(this, &Panel_Map::OnLevelFinished);
    // Tied straight to the selection, so a pack loaded by other means than a tap on its card is
    // marked as well.
    GameResponse::OnLoadMap.Add(this, &Panel_Map::UpdateSelectedItem);
    Application::OnScreenSizeChanged().Add(this, &Panel_Map::OnScreenSizeChanged);
    AdMgr::ShowOrHideBannerAD("banner", false);
}

// A new screen shape gives the list a new viewport: the scroll fractions are measured again once
// the next frame has laid it out.
void Panel_Map::OnScreenSizeChanged(int, int)
{
    FrameDelay::Instance()->DelayFrameDoAction(1,
                                               [this, alive = GetNode()->AliveToken()]
                                               {
                                                   if (*alive)
                                                       InitScrollPercent();
                                               });
}

void Panel_Map::OnWindowDestroy()
{
    // Undoes the subscriptions of OnInit one by one; a new one there needs its line here, or the
    // event would call a destroyed window.
    GameResponse::OnLevelLoadFromBigMap.Remove(this, &Panel_Map::OnLevelLoadFromBigMap);
    GameResponse::OnJumpScene.Remove(this, &Panel_Map::OnJumpScene);
    GameResponse::OnLevelFinished.Remove(this, &Panel_Map::OnLevelFinished);
    GameResponse::OnLoadMap.Remove(this, &Panel_Map::UpdateSelectedItem);
    Application::OnScreenSizeChanged().Remove(this, &Panel_Map::OnScreenSizeChanged);
}

void Panel_Map::BuildItems()
{
    if (!m_ItemTemplate || !m_Content)
        return;
    // The template sits among the cards in the content node, so it is switched off to take no
    // place in the list; each copy is then switched on.
    m_ItemTemplate->SetActive(false);
    for (int32_t id : SortedPacks())
    {
        Node* card = Instantiate(*m_ItemTemplate, m_Content);
        card->SetActive(true);
        card->SetName("BigLvItem");
        BigLvItem* item = card->GetComponent<BigLvItem>();
        if (!item)
            item = card->AddComponent<BigLvItem>();
        item->InitData(id, m_MapPreview);
        mapID_BigLvItemDict[id] = item;
    }
    if (dailyCard_)
        dailyCard_->Refresh();
    UpdateAllBigItemProgress();
}

void Panel_Map::OnShow(const WindowData&)
{
    auto alive = GetNode()->AliveToken();
    if (isFirstShowMapList)
    {
        StatisticsHelper::ShowHomePage();
        isFirstShowMapList = false;
        // Stays pending until the step is really asked for: StartPackStep clears it only when the
        // list is on screen, and ShowMapList tries again later.
        packStepPending_ = true;
        StartPackStep();
    }
    // Runs at each showing, not just the first. The guide is looked up inside the delayed call, so
    // the one current at that moment is used.
    FrameDelay::Instance()->DelayFrameDoAction(1,
                                               [this, alive]
                                               {
                                                   ITutorialGuide* guide = ITutorialGuide::Current();
                                                   if (!*alive || !guide)
                                                       return;
                                                   guide->CheckTutorial(TutorialID::StepClickMapAnyWhere,
                                                                        [this, guide]
                                                                        { guide->Step_ClickAnyWhere(this); });
                                               });
}

// ---- The pack list ----------------------------------------------------------------------------

BigLvItem* Panel_Map::GetBigLvItem(int32_t id) const
{
    auto it = mapID_BigLvItemDict.find(id);
    return it == mapID_BigLvItemDict.end() ? nullptr : it->second;
}

// Turns each pack's place in the list into a scroll fraction counted from the top. With rows of
// 300, ten packs, the daily card above and a viewport of 900, the range is 300 * 11 - 900 = 2400
// and one row is 0.125. The first pack then lies at 0.125, the eighth at 1.0, and the clamp keeps
// the last two at 1.0 as well.
void Panel_Map::InitScrollPercent()
{
    const LayoutGroup* grid = m_Content ? m_Content->GetComponent<LayoutGroup>() : nullptr;
    const RectTransform* view = m_Viewport ? m_Viewport->GetComponent<RectTransform>() : nullptr;
    if (!grid || !view)
        return;
    const std::vector<int32_t>& packs = SortedPacks();
    h = grid->cellSize.y + grid->spacing.y;
    // The picture of the day stands above the first pack.
    const size_t above = dailyCard_ && dailyCard_->Shown() ? 1 : 0;
    const float n = static_cast<float>(packs.size() + above);
    const float v = view->Rect().height;
    // Counts the whole rows in view: 900 / 300 gives 3. A row height of zero gives 0 instead of a
    // division by zero.
    CanViewSize = h > 0 ? static_cast<int32_t>(std::floor(v / h)) : 0;
    if (CanViewSize < 0)
    {
        CanViewSize = 0;
        Log::Error("CanView Size is zero");
    }
    // A list that fits in its viewport does not scroll: every card is already in view.
    const float range = h * n - v;
    // Without a range to scroll, each fraction becomes 0 and the list stays at its top.
    OneItemPercent = range > 0 ? h / range : 0;
    // Cleared first, so a pack no longer in the catalogue leaves no old fraction behind.
    mapID_percent.clear();
    for (size_t i = 0; i < packs.size(); ++i)
        mapID_percent[packs[i]] = std::clamp(OneItemPercent * static_cast<float>(i + above), 0.0f, 1.0f);
}

void Panel_Map::ShowList(int32_t id)
{
    Log::Info("showList{0}", id);
    const std::vector<int32_t>& packs = SortedPacks();
    // An id outside the catalogue, as a stored LastMap may be, changes neither the selection nor
    // the scroll position.
    if (std::find(packs.begin(), packs.end(), id) == packs.end())
        return;
    UpdateSelectedItem(id);
    if (m_ScrollView)
    {
        // Movement left from a swipe would carry the list away from the position set next.
        m_ScrollView->StopMovement();
        // The scroll position is 1 at the top and 0 at the bottom, so the fraction is turned
        // round: 0.25 from the top becomes 0.75.
        m_ScrollView->SetVerticalNormalizedPosition(1.0f - mapID_percent[id]);
    }
}

void Panel_Map::UpdateSelectedItem(int32_t id)
{
    // Goes through all the cards so that the old choice is unmarked in the same pass. An id
    // without a card unmarks them all and leaves the title as it was.
    for (const auto& [packId, card] : mapID_BigLvItemDict)
    {
        card->SetSelected(packId == id);
        if (packId == id && BigName)
            BigName->keyString(card->Name);
    }
    ShowAddPicture(id);
}

void Panel_Map::ShowAddPicture(int32_t packId)
{
    // The button belongs to the player's own pack alone, and only where files can be picked. While
    // it shows, the name's width delta drops from -40 to -300, which leaves it 260 units of room.
    const bool shown = packId == MyPicturesPack::kPackId && MyPictures::PicksFiles();
    SetActive(addPicture_, shown);
    if (auto* name = BigName ? BigName->GetNode()->GetComponent<RectTransform>() : nullptr)
        name->SetSizeDelta({shown ? -300.0f : -40.0f, -20.0f});
}

void Panel_Map::UpdateAllBigItemProgress()
{
    UserData* user = Player();
    for (const auto& [id, card] : mapID_BigLvItemDict)
    {
        // The player's own pack without pictures has nothing done, not everything.
        const bool empty = id == MyPicturesPack::kPackId && MyPicturesPack::Count() == 0;
        // Progress is asked for by the pack's number as text, so pack 3 is "3"; without player
        // data the card shows 0.
        card->UpdateProgress(user && !empty ? user->GetBigMapProgress(std::to_string(id)) : 0.0f);
        card->UpdateLockeState();
    }
}

// A pack without a card is skipped, but the progress and lock state of all cards are still brought
// up to date.
void Panel_Map::RefreshCard(int32_t id)
{
    if (BigLvItem* card = GetBigLvItem(id))
        card->InitData(id, m_MapPreview);
    UpdateAllBigItemProgress();
}

void Panel_Map::StartPackStep()
{
    FrameDelay::Instance()->DelayFrameDoAction(
        1,
        [this, alive = GetNode()->AliveToken()]
        {
            ITutorialGuide* guide = ITutorialGuide::Current();
            // Behind a level opened at start the list is hidden: its card could not be tapped, and
            // the mask would cover the world map and the way to the list.
            if (!*alive || !guide || !packStepPending_ || !MapList || !MapList->ActiveInHierarchy())
                return;
            // Cleared before the guide is asked, so the step is asked for once, whatever the guide
            // makes of it.
            packStepPending_ = false;
            guide->CheckTutorial(TutorialID::StepClickBigMap,
                                 [this, guide]
                                 {
                                     // Looked up when the step runs. The guide is given the card's
                                     // first child, or null when there is no card or it has no
                                     // children.
                                     BigLvItem* card = GetBigLvItem(kTutorialPack);
                                     Node* item = card && card->GetNode()->ChildCount() > 0
                                                      ? card->GetNode()->Child(0)
                                                      : nullptr;
                                     guide->Step_ClickBigItem(item, this);
                                 });
        });
}

void Panel_Map::ShowMapList(bool active)
{
    // The list is switched one way, and the title and the HUD's bottom part the other, so each
    // call leaves only one side on screen.
    SetActive(MapList, active);
    SetActive(TitleRoot, !active);
    ShowHudBottom(!active);
    if (!active)
    {
        UIManager::Instance()->HideWindow<Panel_SetPanle>();
        return;
    }
    StatisticsHelper::BackHomePage();
    // Levels can have been painted while the list was hidden, so the cards are brought up to date
    // each time it returns.
    UpdateAllBigItemProgress();
    if (dailyCard_)
        dailyCard_->Refresh();
    UIManager::Instance()->ShowWindow<Panel_SetPanle>();
    // Returns the list to the pack last opened, which OnClickCollider stores in LastMap.
    if (UserData* user = Player())
        ShowList(user->GetCommonRecord().LastMap);
    // The step that could not run while an open level hid the list gets its chance now.
    if (packStepPending_)
        StartPackStep();
}

void Panel_Map::OnClickCollider(Node* node)
{
    // Taps during a load are dropped before the click sound, so they have no effect at all.
    if (GameState::IsLoading())
        return;
    WindowSound::PlaySound("button");
    if (node->Name() == "DailyCardClick" && dailyCard_)
        return dailyCard_->Open();
    if (node == addPicture_)
    {
        MyPictures::PickFile();
        return;
    }
    // The tap lands on a child of the card, so the BigLvItem is found on its parent.
    if (node->Name() != "BigLvItemClick" || !node->Parent())
        return;
    BigLvItem* card = node->Parent()->GetComponent<BigLvItem>();
    if (!card)
        return;
    const int32_t id = card->BigLvID;
    // The player's own pack before its first picture: the chooser for one where there is one,
    // else how to add one.
    if (id == MyPicturesPack::kPackId && MyPicturesPack::Count() == 0)
    {
        // When the chooser cannot be opened, PickFile gives false and the hint below is shown
        // instead.
        if (MyPictures::PicksFiles() && MyPictures::PickFile())
            return;
        if (Panel_Import* hint = UIManager::Instance()->ShowWindow<Panel_Import>())
            hint->ShowHowToAdd();
        return;
    }
    // Stored before the event goes out, so its listeners already find the new pack in LastMap.
    if (UserData* user = Player())
        user->GetCommonRecord().LastMap = id;
    Log::Info(">>>>>>>>>>>>>>>>>>>>>>map{0}", id);
    GameResponse::OnClickNewMap.Invoke(id);
    StatisticsHelper::ShowBigMap(std::to_string(id));
    UpdateSelectedItem(id);
}

// ---- The open pack ----------------------------------------------------------------------------

void Panel_Map::OnLevelLoadFromBigMap(Node* levelBase, const std::string& levelName)
{
    UserData* user = Player();
    if (!levelBase || !UnFinishedTag || !user)
        return;
    const MapRecord* record = user->FindLevelRecord(levelName);
    // Only a level that was begun and not finished gets the tag: at least one grid painted, and
    // isFinish not set.
    if (!record || record->isFinish || !record->isPaintedOneGrid)
        return;
    Node* tag = Instantiate(*UnFinishedTag, levelBase);
    // The template's local position is reused, so the copy keeps the same offset, now measured
    // from the level.
    tag->SetLocalPosition(UnFinishedTag->LocalPosition());
    tag->SetActive(true);
}

void Panel_Map::OnJumpScene(GState state)
{
    // Fireworks still running are cleared on arrival at the map. The request for new ones lives in
    // GameMgr and is not touched here.
    if (state == GState::MapUI)
        ShowFireEff(false);
}

void Panel_Map::OnLevelFinished(const std::string&, const std::string& bigLv)
{
    // The result is only noted here, and CheckPlayFinishedEff plays the fireworks later. A level
    // that does not complete its pack sets the note back to false.
    if (GameMgr::Instance)
        GameMgr::Instance->ShowBigFinishedEff = GameResponse::CheckBigLvFinished(bigLv);
}

void Panel_Map::CheckPlayFinishedEff()
{
    if (!GameMgr::Instance || !GameMgr::Instance->ShowBigFinishedEff)
        return;
    ShowFireEff(true);
    // Used up once played, so a completed pack is celebrated a single time.
    GameMgr::Instance->ShowBigFinishedEff = false;
}

bool Panel_Map::FireworksShown() const
{
    return Finish && Finish->ActiveSelf();
}

void Panel_Map::ShowFireEff(bool active)
{
    // Each call, on or off, takes a new number, which makes older timers void: after show 4, stop
    // 5 and show 6, the timer of run 4 finds 6 and does not cut the new fireworks short.
    ++fireworksRun_;
    SoundManager* sound = SoundManager::InstanceNotAutoCreate();
    std::vector<ParticleSystem*> systems;
    if (Finish)
        Finish->GetComponentsInChildren<ParticleSystem>(systems, true);
    if (!active)
    {
        if (sound)
            sound->StopSound("fireworks");
        // The systems are stopped while their node is still active; the other way round, the node
        // is switched on before they play.
        for (ParticleSystem* system : systems)
            system->Stop(false, true);
        SetActive(Finish, false);
        return;
    }
    Log::Info("fireworks playing");
    if (sound)
        sound->PlaySound2D("fireworks", 1.0f);
    SetActive(Finish, true);
    for (ParticleSystem* system : systems)
        system->Play(false);
    FrameDelay::Instance()->DelayDoAction(kFireworksSeconds,
                                          [this, run = fireworksRun_, alive = GetNode()->AliveToken()]
                                          {
                                              if (*alive && run == fireworksRun_)
                                                  ShowFireEff(false);
                                          });
}

// ---- Tutorial hand ----------------------------------------------------------------------------

void Panel_Map::ShowHandAt(Vec3 uiPosition, float rotation, Vec3 bob)
{
    // Needs an existing hand whose earlier tween has been killed, and OnStepTutorial sees to both.
    // The bob is an offset from the position set here and repeats without end, so two of them
    // would pull at the hand together.
    tutorialHand->SetActive(true);
    tutorialHand->SetPosition(uiPosition);
    tutorialHand->SetLocalEulerAngles({0, 0, rotation});
    TweenService::LocalMove(tutorialHand, bob, 0.5f)
        ->SetRelative()
        ->SetLoops(-1, LoopType::Yoyo)
        ->SetEase(Ease::Linear)
        ->SetFrameRate(Tween::kIdleFramesPerSecond);
}

void Panel_Map::ShowHandOverLevel(int x, int y)
{
    SmallMapData* level = MapMgr::Instance()->GetSmallMapTile(Vec2Int{x, y});
    // A level that is not on the map, or has no node yet, leaves the hand as it was.
    if (!level || !level->lvBase)
        return;
    // The level stands in the world and the hand in the interface, so the position is converted
    // first.
    ShowHandAt(UIManager::Instance()->ConvertWorldPosToUIPos(level->lvBase->Position()), 180, {0, -20, 0});
    // The text goes only with level (1, 1), which is the StepClickMapAnyWhere step;
    // OnStepTutorialFinish hides it again for that same step.
    if (x == 1 && y == 1)
        SetActive(tutorialText, true);
}

void Panel_Map::OnStepTutorial(TutorialID stepID)
{
    if (!tutorialHand)
        return;
    TweenService::Kill(tutorialHand);
    if (ITutorialGuide* guide = ITutorialGuide::Current())
        guide->AddHighLight(tutorialHand, MinPanelDepth + 1);
    switch (stepID)
    {
    case TutorialID::StepClickBigMap:
        // The card is already part of the interface, so its position needs no conversion, only a
        // small offset.
        if (BigLvItem* card = GetBigLvItem(kTutorialPack))
            ShowHandAt(card->GetNode()->Position() + Vec3{0.3f, -0.3f, 0}, 40, {-15, 15, 0});
        break;
    case TutorialID::StepClickSmallMap:
        ShowHandOverLevel(0, 0);
        break;
    case TutorialID::StepClickMapAnyWhere:
        ShowHandOverLevel(1, 1);
        break;
    default:
        break;
    }
}

void Panel_Map::OnStepTutorialFinish(TutorialID stepID)
{
    if (!tutorialHand)
        return;
    // Only these three steps place the hand, so the end of another step must not take it away.
    if (stepID != TutorialID::StepClickMapAnyWhere && stepID != TutorialID::StepClickBigMap &&
        stepID != TutorialID::StepClickSmallMap)
        return;
    TweenService::Kill(tutorialHand);
    tutorialHand->SetActive(false);
    if (stepID == TutorialID::StepClickMapAnyWhere)
        SetActive(tutorialText, false);
}

void Panel_Map::OnAndroidBackDown()
{
    // The back key is passed on to the HUD, and only while that is shown; otherwise it does
    // nothing here.
    if (Panel_Fixed* hud = UIManager::Instance()->GetWindow<Panel_Fixed>(false, false); hud && hud->IsShown())
        hud->OnAndroidBackDown();
}
