/*
 * Runs the painting window from game events rather than from a loop of its own. OnInit looks up
 * the nodes, builds the colour buttons and subscribes; OnMapStart then keeps the level's record
 * and fills the row for the running layer. While the player paints, finished numbers retire
 * buttons and scroll the row, and progress moves the bar. A finished layer credits its star, flies
 * it to its slot, and opens the next layer or, after the last one, the level's end. The handlers
 * share m_curMapType, NextStar and levelRun_, the last of which lets delayed steps notice that
 * their level is gone.
 */
#include "ui/windows/Panel_GamePlay.h"

#include "ads/AdMgr.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprites.h"
#include "painting/ColourGlyphs.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "player/EconomyMgr.h"
#include "player/MapRecord.h"
#include "player/UserData.h"
#include "player/UserRecord.h"
#include "share/LevelShare.h"
#include "shell/base/FrameDelay.h"
#include "shell/base/GameResponse.h"
#include "telemetry/StatisticsHelper.h"
#include "tileworld/EffMgr.h"
#include "tileworld/TileResMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/BannerBand.h"
#include "ui/windows/ITutorialGuide.h"
#include "ui/windows/LevelEndPopup.h"
#include "ui/windows/LevelExit.h"
#include "ui/windows/PictureOrder.h"
#include "ui/windows/PlayArea.h"
#include "ui/windows/ShareNotice.h"
#include "ui/windows/StarFlight.h"
#include "ui/windows/UIColorBtn.h"
#include "ui/windows/WindowSound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace
{
// Local x at which ResetPanel parks GOTOMAP; its y and z stay as they are in the resource.
constexpr float kGoToMapHiddenX = 300.0f;

// A missing node is logged and comes back as null, so the window still opens without that part.
// Whoever dereferences the result has to test it first.
Node* Need(Node* root, const char* path)
{
    Node* node = root->Find(path);
    if (!node)
        Log::Error("Panel_GamePlay: its resource has no node \"{0}\"", path);
    return node;
}

// Accepts null, so nodes that Need did not find can be switched without a test at the call.
void SetActive(Node* node, bool active)
{
    if (node)
        node->SetActive(active);
}

} // namespace

void Panel_GamePlay::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Normal2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_GamePlay::OnInit()
{
    Node* root = GetNode();
    // Read once, before OnShow first moves the edge. Reading it again later would take the
    // banner's band for part of the design and add it a second time.
    if (const auto* rect = root->GetComponent<RectTransform>())
        m_DesignedBottom = rect->OffsetMin().y;
    Star_btn = Need(root, "Star_btn");
    Start = Need(root, "Start");
    SetActive(Start, false);
    if (Node* scroll = Need(root, "Scroll View"))
        m_ScrollView = scroll->GetComponent<ScrollRect>();
    m_Content = Need(root, "Scroll View/Viewport/Content");
    m_ColorBtnTemplate = Need(root, "Scroll View/Viewport/Content/ColorBtn");
    // Taken before LayOutRow widens the padding to centre a short row. LayOutRow starts from this
    // value each time, so the centring never adds up from layer to layer.
    if (const LayoutGroup* row = m_Content ? m_Content->GetComponent<LayoutGroup>() : nullptr)
        m_RowPadding = row->padding.left;
    WellDone = Need(root, "WellDone");
    Finish_welldone = Need(root, "Finish_welldone");
    GOTOMAP = Need(root, "GOTOMAPMask/GOTOMAP");
    NextLv = Need(root, "NextLv");
    NextPicture = Need(root, "NextPicture");
    ShareBtn = Need(root, "ShareBtn");
    if (Node* name = Need(root, "WellDone/PictureName"))
        PictureName = name->GetComponent<Text>();
    DailyBonusStrip = Need(root, "DailyBonus");
    Node* tutorialMask = Need(root, "tutorialMask");
    SetActive(tutorialMask, false);
    m_Hand.Bind(Need(root, "tutorialHand"), tutorialMask);
    m_Slider = Need(root, "Slider");
    if (Node* fill = Need(root, "Slider/slider"))
        m_SliderFill = fill->GetComponent<UIImage>();
    starlist = Need(root, "starlist");
    ReplayRoot = Need(root, "ReplayRoot");
    SetActive(ReplayRoot, false);
    // Needs m_Content and m_ColorBtnTemplate from above, and comes before the subscriptions, whose
    // handlers work on the buttons.
    InitColorBtn();
    PlayArea::Install(root);

    // These subscriptions hold this window. One added here needs its Remove in OnWindowDestroy, or
    // the event would call into a destroyed window.
    GameResponse::OnMapStart.Add(this, &Panel_GamePlay::OnMapStart);
    GameResponse::OnNumberFinished.Add(this, &Panel_GamePlay::OnNumberFinished);
    GameResponse::OnPaintedProgress.Add(this, &Panel_GamePlay::FillStar);
    GameResponse::OnBeginPaintedProgress.Add(this, &Panel_GamePlay::StarInit);
    GameResponse::OnTileLayerFinshed.Add(this, &Panel_GamePlay::OnTileLayerFinshed);
    GameResponse::OnReplayFinished.Add(this, &Panel_GamePlay::OnReplayFinished);
    ResetPanel();
}

void Panel_GamePlay::OnWindowDestroy()
{
    PlayArea::Uninstall();
    GameResponse::OnMapStart.Remove(this, &Panel_GamePlay::OnMapStart);
    GameResponse::OnNumberFinished.Remove(this, &Panel_GamePlay::OnNumberFinished);
    GameResponse::OnPaintedProgress.Remove(this, &Panel_GamePlay::FillStar);
    GameResponse::OnBeginPaintedProgress.Remove(this, &Panel_GamePlay::StarInit);
    GameResponse::OnTileLayerFinshed.Remove(this, &Panel_GamePlay::OnTileLayerFinshed);
    GameResponse::OnReplayFinished.Remove(this, &Panel_GamePlay::OnReplayFinished);
}

void Panel_GamePlay::OnShow(const WindowData&)
{
    // Asked once and used twice, so the banner and the room left for it agree. Without a banner
    // the edge returns to the designed value, even if an earlier show had raised it.
    const bool banner = AdMgr::CanShowBannerAD("banner");
    if (banner)
        AdMgr::ShowOrHideBannerAD("banner", true);
    // The whole window stands on the banner's band, so nothing of it lies under the banner.
    if (auto* rect = GetNode()->GetComponent<RectTransform>())
        rect->SetOffsetMin({rect->OffsetMin().x, m_DesignedBottom + (banner ? BannerBand::Units() : 0.0f)});
}

void Panel_GamePlay::OnHide(const WindowData&)
{
    AdMgr::ShowOrHideBannerAD("banner", false);
    // Also bumps levelRun_, which drops the steps still waiting in WhileSameLevel wrappers.
    ResetPanel();
    // The next level's first frames must not show this level's colours or replay buttons.
    for (UIColorBtn* button : m_UIColorBtns)
    {
        button->GetNode()->SetActive(false);
        button->Reset();
    }
    SetActive(ReplayRoot, false);
}

// Makes the buttons once and reuses them for all layers: the one at index i serves colour number i
// + 1. Does nothing when the template or the content node is missing, which leaves the row empty.
void Panel_GamePlay::InitColorBtn()
{
    if (!m_ColorBtnTemplate || !m_Content)
        return;
    // The template stays in the content node but is not in m_UIColorBtns, so it is neither filled
    // nor counted when the row is measured.
    m_ColorBtnTemplate->SetActive(false);
    for (int i = 0; i < kColorBtnCount; ++i)
    {
        Node* copy = Instantiate(*m_ColorBtnTemplate, m_Content);
        // OnClickCollider recognises these buttons by "ColorBtn" in the name, so the prefix has to
        // stay.
        copy->SetName("ColorBtn" + std::to_string(i + 1));
        UIColorBtn* button = copy->GetComponent<UIColorBtn>();
        if (!button)
            button = copy->AddComponent<UIColorBtn>();
        m_UIColorBtns.push_back(button);
    }
}

// The index counts from 0 and colour numbers from 1, so callers pass number - 1. A number of 0, or
// one above the button count, gives null instead of a wrong button.
UIColorBtn* Panel_GamePlay::GetUIColorBtn(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_UIColorBtns.size()))
        return nullptr;
    return m_UIColorBtns[static_cast<size_t>(index)];
}

// The record's own name comes first, then the name GameMgr holds; with neither, the result is an
// empty string.
std::string Panel_GamePlay::LevelName() const
{
    if (m_MapRecord && m_MapRecord->levelName)
        return *m_MapRecord->levelName;
    return GameMgr::Instance ? GameMgr::Instance->curLvName : std::string();
}

std::function<void()> Panel_GamePlay::WhileSameLevel(std::function<void()> action)
{
    // The run number is copied now and compared when the action fires: wrapped in run 4, it does
    // nothing once a level start or a hide has made it 5. The alive token is tested first, because
    // levelRun_ must not be read after the window is gone.
    return [this, run = levelRun_, action = std::move(action), alive = GetNode()->AliveToken()]
    {
        if (*alive && run == levelRun_)
            action();
    };
}

// ---- Level start and the colour row ----------------------------------------------------------

void Panel_GamePlay::OnMapStart(MapRecord& record)
{
    // Bumped before anything below wraps an action, so the new level's steps carry the new number
    // and those of the last level are dropped.
    ++levelRun_;
    ScrollRowTo(0, false);
    m_MapRecord = &record;
    isAlreadyFinished = record.isFinish;
    endSettled_ = isAlreadyFinished;
    // Set before UpdateColorBtn, which picks the button pictures by layer.
    if (GameMgr::Instance)
        m_curMapType = GameMgr::Instance->RuningMapType();
    // The order matters: UpdateColorBtn resets the buttons, CheckFinishedColorBtn marks those
    // already painted, and ScrollToNextColor looks for the first one without that mark.
    UpdateColorBtn();
    CheckFinishedColorBtn();
    ScrollToNextColor();

    // The end of the last level hid the way back until its replay ended; a player who left
    // before that must still find it in this level.
    SetActive(NextLv, true);
    SetActive(GOTOMAP, true);
    ITutorialGuide* guide = ITutorialGuide::Current();
    if (guide && !guide->CheckTutorialLevelFinish())
    {
        // Only the tutorial's own picture keeps the player until it is painted; any other level,
        // and a picture already finished, always has its way back.
        if (guide->IsRunnigTutorialLevel() && !isAlreadyFinished)
        {
            SetActive(NextLv, false);
            SetActive(GOTOMAP, false);
        }
        // Wrapped, since the player may leave within that frame.
        FrameDelay::Instance()->DelayFrameDoAction(1, WhileSameLevel([this] { CheckTutorialSteps(); }));
    }
    PrepareEndScreen();
}

// Tries the first colour's step, then the second's, and stops at the one CheckTutorial accepts.
// Only when both are declined does the guide listen for the level's finish.
void Panel_GamePlay::CheckTutorialSteps()
{
    ITutorialGuide* guide = ITutorialGuide::Current();
    if (!guide)
        return;
    auto paintStep = [this, guide](int index, bool first)
    {
        UIColorBtn* button = GetUIColorBtn(index);
        // The guide is handed null when the button does not exist.
        Node* item = button ? button->GetNode() : nullptr;
        if (first)
            guide->Step_ClickPaintItem1(item, this);
        else
            guide->Step_ClickPaintItem2(item, this);
    };
    if (guide->CheckTutorial(TutorialID::StepClickItemOne, [&] { paintStep(0, true); }))
        return;
    if (guide->CheckTutorial(TutorialID::StepClickItemTwo, [&] { paintStep(1, false); }))
        return;
    guide->ListenTutorialLevelFinish();
}

void Panel_GamePlay::UpdateColorBtn()
{
    GameMgr::NumberPics* pics = GameMgr::Instance ? GameMgr::Instance->GetRuningNumPicDict() : nullptr;
    currentNumberCount = pics ? static_cast<int32_t>(pics->size()) : 0;
    // Buttons are shared between layers, so they are cleared first; a number the new layer lacks
    // would otherwise keep the old layer's button in the row.
    for (UIColorBtn* button : m_UIColorBtns)
    {
        button->GetNode()->SetActive(false);
        button->Reset();
    }
    if (pics)
    {
        const std::string bigLv = GameMgr::BigLevelOf(LevelName());
        std::vector<std::pair<int, std::string>> entries;
        for (const auto& [key, spriteName] : *pics)
        {
            int number = 0;
            // The whole key has to be digits: "12" passes, while "12a" parses as 12 but stops
            // before the end, and is logged and skipped.
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
            if (error != std::errc() || end != key.data() + key.size())
            {
                Log::Error("Panel_GamePlay: colour number \"{0}\" is not a number", key);
                continue;
            }
            entries.emplace_back(number, spriteName);
        }
        // Sorts by value, so 2 is filled before 10, where text keys would put "10" first. The
        // place in the row comes from number - 1, not from this order.
        std::sort(entries.begin(), entries.end());
        for (const auto& [number, spriteName] : entries)
        {
            UIColorBtn* button = GetUIColorBtn(number - 1);
            // A number without a button is passed over, and the rest of the layer still shows.
            if (!button)
                continue;
            // Ground colours are palette colours, whose round swatch reads best on a button; the
            // upper layers show the decoration that the number paints.
            std::shared_ptr<const Sprite> sprite;
            if (m_curMapType == MapType::MapGround)
                sprite = UISprites::Get("swatch_" + spriteName);
            // Serves the upper layers, and also a ground colour whose swatch was not found.
            if (!sprite && TileResMgr::Instance)
                sprite = TileResMgr::Instance->TryGetSpriteByName(spriteName, bigLv);
            button->GetNode()->SetActive(true);
            button->UpdateData(number, std::move(sprite));
            if (GameMgr::Instance && GameMgr::Instance->ColourBlind())
                button->ShowGlyph(UISprites::Get(ColourGlyphs::SpriteName(number)));
        }
    }
    // Comes last because it measures the buttons that are active by now.
    LayOutRow();
}

// The row is measured rather than counted: a short row sits in the middle of the bar, and a long
// one scrolls a button's width a step, the next button showing half at the edge.
void Panel_GamePlay::LayOutRow()
{
    // Zeroed first, so the early returns below leave a row that stays at its start instead of
    // scrolling by the last layer's measures.
    maxGridMove = 0;
    oneGridPercent = 0;
    LayoutGroup* row = m_Content ? m_Content->GetComponent<LayoutGroup>() : nullptr;
    const RectTransform* cell =
        m_ColorBtnTemplate ? m_ColorBtnTemplate->GetComponent<RectTransform>() : nullptr;
    const RectTransform* view = m_ScrollView && m_ScrollView->viewport ? m_ScrollView->viewport : nullptr;
    if (!row || !cell || !view)
        return;
    const int shown = static_cast<int>(ShownColorBtns().size());
    const float step = cell->SizeDelta().x + row->spacing.x;
    // The last button has no gap after it, hence one spacing less. With padding 10, buttons of 100
    // and spacing 20, a step is 120 and eight buttons take 20 + 960 - 20 = 960.
    const float width = 2 * m_RowPadding + shown * step - row->spacing.x;
    const float range = width - view->Rect().width;
    // Only a row narrower than the view gets extra padding, half of the free room on either side.
    // Three of those buttons take 360; in a view of 660 the range is -300 and the padding becomes
    // 10 + 150 = 160.
    row->padding.left = row->padding.right = m_RowPadding + std::max(0.0f, -range * 0.5f);
    // Up to half a unit of overhang counts as fitting, so rounding does not make a row scroll.
    if (range <= 0.5f)
        return;
    // Eight buttons in a view of 660 leave a range of 300: 2.5 steps, rounded up to 3, of 0.4
    // each. The 0.01 keeps a range a hair over a whole number of steps from gaining one more.
    maxGridMove = static_cast<int32_t>(std::ceil(range / step - 0.01f));
    // Capped for a range shorter than one step: 60 against 120 would give 2, past the end of the
    // scroll.
    oneGridPercent = std::min(1.0f, step / range);
}

// Keeps the order of m_UIColorBtns, so a position in the result is the button's place in the
// visible row.
std::vector<UIColorBtn*> Panel_GamePlay::ShownColorBtns() const
{
    std::vector<UIColorBtn*> shown;
    for (UIColorBtn* button : m_UIColorBtns)
        if (button->GetNode()->ActiveSelf())
            shown.push_back(button);
    return shown;
}

// Restores the marks that Reset cleared. The finished table is keyed by the number as text, and a
// missing entry counts as unpainted.
void Panel_GamePlay::CheckFinishedColorBtn()
{
    const MapRecord::NumberFinished* finished =
        GameMgr::Instance ? GameMgr::Instance->GetRunningNumFinishedDict() : nullptr;
    if (!finished)
        return;
    for (UIColorBtn* button : m_UIColorBtns)
        if (button->number > 0)
            if (const bool* done = finished->Find(std::to_string(button->number)); done && *done)
                button->Finished();
}

void Panel_GamePlay::ScrollToNextColor(int retired)
{
    // The next unfinished colour after the one just retired, else the first unfinished one;
    // counted by place in the row, since a layer's numbers may leave gaps.
    const std::vector<UIColorBtn*> shown = ShownColorBtns();
    const auto after =
        std::find_if(shown.begin(), shown.end(), [retired](UIColorBtn* b) { return b->number == retired; });
    auto unfinished = [](UIColorBtn* b) { return !b->isFnished; };
    // The search starts at the retired button itself, which OnNumberFinished has already marked,
    // so it is skipped. In a row of 1, 2, 4, 5 with 4 just retired and 5 done, nothing is found
    // and the second search returns to 1 or 2.
    auto next = std::find_if(after == shown.end() ? shown.begin() : after, shown.end(), unfinished);
    if (next == shown.end())
        next = std::find_if(shown.begin(), shown.end(), unfinished);
    // With no colour left to paint, the row stays where it is.
    if (next == shown.end())
        return;
    // With 3 steps of 0.4, the button at place 2 scrolls to 0.8. One at place 6 is held to step 3,
    // whose 1.2 is then cut to 1, the row's end.
    const int k = std::min(maxGridMove, static_cast<int>(next - shown.begin()));
    ScrollRowTo(std::min(1.0f, oneGridPercent * static_cast<float>(k)), true);
}

void Panel_GamePlay::ScrollRowTo(float position, bool animate)
{
    if (!m_ScrollView)
        return;
    ScrollRect* scroll = m_ScrollView;
    // Colours retired in quick succession toward the same place keep the glide at its pace.
    if (animate && m_RowGlide && m_RowGlide->IsActive() && !m_RowGlide->IsComplete() &&
        m_RowGlideTarget == position)
        return;
    // The old glide and the leftover speed of a player's swipe both have to stop, or they would
    // keep moving the row against the new position.
    TweenService::Kill(scroll);
    m_RowGlide.reset();
    scroll->StopMovement();
    if (!animate)
    {
        scroll->SetHorizontalNormalizedPosition(position);
        return;
    }
    // Kept for the test above; exact comparison works because the same button and row measures
    // compute the same value.
    m_RowGlideTarget = position;
    m_RowGlide = TweenService::To(
        scroll, [scroll] { return scroll->HorizontalNormalizedPosition(); },
        [scroll](float x) { scroll->SetHorizontalNormalizedPosition(x); }, position, kRowScrollSeconds);
    // The getter and setter hold a bare pointer to the scroll view, so the glide is linked to its
    // node.
    m_RowGlide->SetEase(Ease::Linear)->SetLink(scroll->GetNode());
}

void Panel_GamePlay::OnNumberFinished(MapType type, int number)
{
    // Layers number their colours separately, so another layer's event would retire the wrong
    // button here.
    if (type != m_curMapType)
        return;
    // Marked before the scroll, which would otherwise take this colour for the next one to paint.
    if (UIColorBtn* button = GetUIColorBtn(number - 1))
        button->Finished();
    ScrollToNextColor(number);
}

void Panel_GamePlay::PickColor(UIColorBtn* picked)
{
    WindowSound::PlaySound("button");
    // Goes over the whole row, so picking a colour also unchecks the one before it.
    for (UIColorBtn* button : m_UIColorBtns)
        button->Checked(button == picked);
    if (GameMgr::Instance)
        GameMgr::Instance->HighLightTiles(picked->number, m_curMapType);
}

// ---- Progress and stars -----------------------------------------------------------------------

int32_t Panel_GamePlay::NextStarOf(float progress)
{
    // Tested from the top down: 0.7 fails the first test and gives slot 1, while 0.2 passes none
    // and gives -1. The limits lie just under the thirds, so a rounded third still reaches its
    // slot.
    if (progress >= 1.0f)
        return 2;
    if (progress >= 0.666f)
        return 1;
    if (progress >= 0.333f)
        return 0;
    return -1;
}

// Unlike FillStar, redraws the slots at once, for progress made before the bar came up. During
// painting that waits until the star has landed.
void Panel_GamePlay::StarInit(float progress)
{
    if (m_SliderFill)
        m_SliderFill->fillAmount = progress;
    NextStar = NextStarOf(progress);
    InitFillStar(NextStar);
}

void Panel_GamePlay::FillStar(float progress)
{
    if (m_SliderFill)
        m_SliderFill->fillAmount = progress;
    NextStar = NextStarOf(progress);
}

// k is the last slot already earned. A slot's first child covers it while its star is missing:
// with k = 0 slot 0 is uncovered and 1 and 2 stay covered, and with -1 the three are covered.
void Panel_GamePlay::InitFillStar(int k)
{
    SetActive(starlist, true);
    SetActive(m_Slider, true);
    if (!starlist)
        return;
    for (size_t i = 0; i < starlist->ChildCount(); ++i)
    {
        Node* slot = starlist->Child(i);
        if (slot->ChildCount() > 0)
            slot->Child(0)->SetActive(static_cast<int>(i) > k);
    }
    // With the third star in, the bar and the slots have nothing left to show. The calls at the
    // top bring them back for the next level.
    if (k >= 2)
    {
        SetActive(starlist, false);
        SetActive(m_Slider, false);
    }
}

void Panel_GamePlay::OnTileLayerFinshed(MapType type)
{
    const std::string lvName = LevelName();
    const int layerStars = type == MapType::MapGround ? 1 : type == MapType::MapScene ? 2 : 3;
    const int stars = UserRecord::StarsOf(lvName, layerStars);
    // A layer without tiles (a picture of the player's own is all on the ground) finishes with
    // no paint to move the bar, so its star goes to its own slot all the same.
    NextStar = std::max(NextStar, layerStars - 1);
    EconomyMgr* economy = EconomyMgr::Instance();
    // The star is credited to the total, the pack and the level before it flies, so leaving during
    // the flight does not lose it.
    economy->AddStartPoint();
    economy->AddStartPoint_Map(GameMgr::BigLevelOf(lvName));
    economy->AddStartPoint_SamllMap(lvName, stars);
    // Sent after the credits, so listeners read the new totals.
    GameResponse::UpdateStarTatl.Invoke(2);
    // The last layer: the end of the level waits for the star to land, and the ways back are
    // hidden before the flight begins.
    if (type == MapType::MapScene2)
    {
        SetActive(NextLv, false);
        SetActive(GOTOMAP, false);
        StartAnimation([this] { PlayLevelEnd(); });
        return;
    }
    // The next layer opens at once: the star flies over it while the player paints on.
    StartAnimation(nullptr);
    OpenNextLayer();
}

// Runs onComplete after the flight, or at once when there is no star or slot to fly with, so the
// end of a level is never held up by a missing node. StarAnimation is sent only after a real
// flight.
void Panel_GamePlay::StartAnimation(std::function<void()> onComplete)
{
    WindowSound::PlaySound("flying_star");
    Node* slot = starlist && NextStar >= 0 && static_cast<size_t>(NextStar) < starlist->ChildCount()
                     ? starlist->Child(static_cast<size_t>(NextStar))
                     : nullptr;
    if (!Start || !slot)
    {
        Log::Error("Panel_GamePlay: no star slot {0} to fly to", NextStar);
        if (onComplete)
            onComplete();
        return;
    }
    // One node serves all flights. A layer finished while the last star is still in the air cuts
    // that flight short and starts again from the centre.
    TweenService::Kill(Start);
    Start->SetActive(true);
    Start->SetLocalPosition({0, 0, 0});
    Start->SetLocalEulerAngles({0, 0, 0});
    ang = StarFlight::BendAngle(NextStar, ang);
    StarFlight::Fly(Start, slot->Position(), ang, kStarFlightSeconds,
                    [this, onComplete = std::move(onComplete)]
                    {
                        Start->SetActive(false);
                        // NextStar is read on landing, not at take-off, so progress made under the
                        // flying star is counted in the slots.
                        InitFillStar(NextStar);
                        if (onComplete)
                            onComplete();
                        GameResponse::StarAnimation.Invoke();
                    });
}

void Panel_GamePlay::OpenNextLayer()
{
    GameMgr* game = GameMgr::Instance;
    if (!game)
        return;
    // Relies on GameMgr having moved on to the next layer by the time the finish is reported. The
    // buttons and the highlight below follow this value.
    m_curMapType = game->RuningMapType();
    UpdateColorBtn();
    game->ShowMapSceneEmpty(m_curMapType);
    ScrollRowTo(0, true);
    if (EffMgr* effects = EffMgr::InstanceNotAutoCreate())
        effects->PlayeLayerFinishedEff(true);
}

void Panel_GamePlay::OnReplayFinished()
{
    // The hand points to the way back only in the tutorial's last step; other replays end without
    // it.
    if (isRunningTutorial && currentTutorialID == TutorialID::StepGoToMap)
        m_Hand.ShowForWayBack(NextLv, MinPanelDepth);
}

void Panel_GamePlay::ResetPanel()
{
    ++levelRun_;
    // Tweens are stopped before the values below are set, or one still running would overwrite
    // them on its next step.
    for (Node* node : {WellDone, DailyBonusStrip, GOTOMAP, Star_btn, Start})
        if (node)
            TweenService::Kill(node);
    SetActive(Start, false);
    SetActive(DailyBonusStrip, false);
    if (WellDone)
        WellDone->SetLocalScale({0, 0, 0});
    SetActive(Finish_welldone, false);
    SetActive(NextPicture, false);
    SetActive(ShareBtn, false);
    if (GOTOMAP)
    {
        const Vec3 p = GOTOMAP->LocalPosition();
        GOTOMAP->SetLocalPosition({kGoToMapHiddenX, p.y, p.z});
    }
    if (Star_btn)
    {
        // Starts the button at one end of its rocking, ready for the next time it is shown.
        Star_btn->SetLocalEulerAngles({0, 0, kStarBtnAngle});
        Star_btn->SetActive(false);
    }
    if (EffMgr* effects = EffMgr::InstanceNotAutoCreate())
    {
        effects->PlayFinishedEff(false);
        effects->PlayeLayerFinishedEff(false);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------

void Panel_GamePlay::OnClickCollider(Node* node)
{
    // Presses are told apart by node name, so renaming a button in the resource cuts it off from
    // its action. The colour buttons are matched by part of the name, hence last.
    const std::string& name = node->Name();
    if (name == "NextLv" || name == "GOTOMAP")
        LevelExit::GoToMap(m_MapRecord, isAlreadyFinished, LevelName());
    else if (name == "NextPicture" && !nextPicture_.empty())
    {
        // Leaves for the map first; the picture is then ordered to open there.
        LevelExit::GoToMap(m_MapRecord, isAlreadyFinished, LevelName());
        PictureOrder::OpenOnceOnMap(nextPicture_);
    }
    else if (name == "ReplayBtn" || name == "ReplayBtn2")
        OnClickReplay();
    else if (name == "ShareBtn")
        OnClickShare();
    else if (name == "Star_btn")
        LevelExit::WatchStarAdvert(LevelName());
    else if (name.find("ColorBtn") != std::string::npos)
        if (UIColorBtn* button = node->GetComponent<UIColorBtn>(); button && button->number > 0)
            PickColor(button);
}

void Panel_GamePlay::OnAndroidBackDown()
{
    PressButton({"NextLv", "GOTOMAP"});
}

void Panel_GamePlay::OnClickReplay()
{
    // A press before a level has started or during a replay is ignored, so it neither restarts the
    // replay nor counts in the statistics.
    if (!m_MapRecord || GameReplay::Instance()->IsRuning())
        return;
    const std::string lvName = LevelName();
    GameReplay::Instance()->RePlayPaintedStep(lvName, nullptr);
    StatisticsHelper::Replay_Button("Game", lvName);
}

void Panel_GamePlay::OnClickShare()
{
    // The film is drawn from the level at rest; a replay under way would show in it half done.
    if (!m_MapRecord || GameReplay::Instance()->IsRuning())
        return;
    ShareNotice::Show(LevelShare::ShareOpenLevel(LevelName()));
}

// ---- Tutorial hand ----------------------------------------------------------------------------

void Panel_GamePlay::OnStepTutorial(TutorialID stepID)
{
    // Both values are kept for OnReplayFinished, which comes later and has to know which step is
    // waiting.
    isRunningTutorial = true;
    currentTutorialID = stepID;
    // Steps other than the second colour's also pass the first button; the hand decides by stepID
    // what to point at.
    const UIColorBtn* button = GetUIColorBtn(stepID == TutorialID::StepClickItemTwo ? 1 : 0);
    m_Hand.OnStep(stepID, button ? button->GetNode() : nullptr, NextLv, MinPanelDepth);
}

void Panel_GamePlay::OnStepTutorialFinish(TutorialID stepID)
{
    // currentTutorialID keeps the finished step, so it means something only while this flag is
    // set.
    isRunningTutorial = false;
    m_Hand.OnStepFinish(stepID);
}
