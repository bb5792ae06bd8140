/*
 * Plays a pack by looking at the game afresh in Update and making at most one tap per call. A lit
 * tutorial element comes first, then an open pop-up, and only then the screen of the current game
 * state. Which levels remain is read from the player's records, not remembered here, so the bot
 * can go on from the pack list, the world map or a level. Inside a level an AutoPainter on its own
 * node paints while this bot waits to leave the end screen. After Finish, Update does nothing
 * more.
 */
#include "app/PackAutoplay.h"

#include "app/ColourButtons.h"
#include "tutorial/TutorialMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/BotInput.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/AutoPainter.h"
#include "painting/GameMgr.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "tutorial/Tutorial.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/Panel_Pop.h"
#include "ui/windows/Panel_Star.h"
#include "worldmap/runtime/MapMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace
{
// The pack whose first level the tutorial teaches with.
constexpr int kTutorialPack = 40;

// Unscaled time, so a changed time scale alters neither the tap gap nor the stall limit.
double Now()
{
    return Engine::Current().GetTime().unscaledTime;
}

// Null when there is no UI manager, no such window or a hidden one. The window is fetched as T and
// only returned as a BaseWindow, so OnLevel may cast it back.
template <typename T>
BaseWindow* ShownWindow()
{
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    T* window = ui ? ui->GetWindow<T>() : nullptr;
    return window && window->IsShown() ? window : nullptr;
}

// The first of `names` under `window` that a finger can reach.
Node* FirstActive(BaseWindow* window, std::initializer_list<const char*> names)
{
    // The order of the names is the order of preference: a later one is used only when those
    // before it are missing or inactive.
    for (const char* name : names)
        if (Node* node = window->GetNode()->FindDeep(name); node && node->ActiveInHierarchy())
            return node;
    return nullptr;
}
} // namespace

PackAutoplay* PackAutoplay::Create(int packId)
{
    // The pack is assigned after the component is added, so Awake must not read it.
    auto* bot = Engine::Current().GetScene().CreateNode("[PackAutoplay]")->AddComponent<PackAutoplay>();
    bot->packId = packId;
    return bot;
}

PackAutoplay* PackAutoplay::CreateNewPlayer()
{
    PackAutoplay* bot = Create(kTutorialPack);
    bot->untilTutorialDone = true;
    return bot;
}

// Handed to the painter in OnLevel. A pick that comes while an element is lit is dropped, not kept
// for later.
void PackAutoplay::ChooseColour(int number)
{
    if (!Tutorial::CurrentLitTarget())
        TapColourButton(number);
}

void PackAutoplay::Awake()
{
    lastProgress_ = Now();
    GameResponse::OnPaintedProgress.Add(this, &PackAutoplay::OnPaintedProgress);
}

void PackAutoplay::OnDestroy()
{
    // Pairs with the Add in Awake; a handler left behind would point at a destroyed bot.
    GameResponse::OnPaintedProgress.Remove(this, &PackAutoplay::OnPaintedProgress);
}

void PackAutoplay::OnPaintedProgress(float)
{
    // Counts events, not the value passed, and runs on across levels. Equality makes the stop
    // happen once: with a limit of 50 the 50th event finishes the bot as a success, and the 51st
    // no longer matches.
    ++paintedSteps_;
    if (stopAfterTiles && paintedSteps_ == *stopAfterTiles)
        Finish(false,
               fmt::format("autoplay: pack {0}: stopped after {1} painted tiles", packId, paintedSteps_));
}

void PackAutoplay::Update()
{
    if (finished_)
        return;
    WatchProgress();
    // WatchProgress may just have given up, and a bot that has finished must not tap again.
    if (finished_)
        return;
    // Asked only once the boot has made the tutorial manager, never made early from here.
    TutorialMgr* tutorial = TutorialMgr::InstanceNotAutoCreate();
    if (untilTutorialDone && tutorial && tutorial->m_TutorialRecord &&
        tutorial->CheckTutorialFinish(TutorialID::StepClickMapAnyWhere))
    {
        Finish(false, "autoplay: new player finished the tutorial");
        return;
    }
    // Outside a level the old painter has no work left. OnLevel makes another when it finds none.
    if (GameState::gstate != GState::Game && painterNode_.Get())
        Destroy(painterNode_.Get());
    // The stall check and the clean-up above run on every call, only the taps are spaced. The
    // initial -1e9 lets the first tap through without a wait.
    if (Now() - lastTap_ < kTapGapSeconds)
        return;
    // The tutorial is asked before the pop-ups, so a lit element also holds back their answers.
    if (TapLitTarget() || AnswerPopup())
        return;
    switch (GameState::gstate)
    {
    case GState::MapUI:
        OnPackList();
        break;
    case GState::Map:
        OnWorldMap();
        break;
    case GState::Game:
        OnLevel();
        break;
    // Nothing to tap here but a lit element, which was handled above. The stall limit still
    // applies while waiting.
    case GState::Loading:
    case GState::Tutorial:
        break;
    }
}

bool PackAutoplay::TapLitTarget()
{
    std::optional<Tutorial::LitTarget> lit = Tutorial::CurrentLitTarget();
    if (!lit)
        return false;
    // Aims at the middle: a rectangle at x 100 with a width of 40 is tapped at x 120.
    if (lit->tappable)
        Tap({lit->screen.x + lit->screen.w * 0.5f, lit->screen.y + lit->screen.h * 0.5f});
    // True even when nothing was tapped, which keeps Update from tapping elsewhere until the
    // element is tappable.
    return true;
}

// Takes what a pop-up offers: the larger bucket capacity, the buckets of an advert.
bool PackAutoplay::AnswerPopup()
{
    if (BaseWindow* pop = ShownWindow<Panel_Pop>())
        return TapNode(FirstActive(pop, {"WatchAd", "OK"}));
    // The offer stays in the level while its claim plays; its advert stage follows there.
    if (BaseWindow* limit = ShownWindow<Panel_Limit>())
        return TapNode(FirstActive(limit, {"Claim", "watchad", "comfire"})) || GameState::IsGame();
    if (BaseWindow* star = ShownWindow<Panel_Star>())
        return TapNode(FirstActive(star, {"close", "cancle_btn"}));
    return false;
}

void PackAutoplay::OnPackList()
{
    // Only a bot that hands over ends here. With quitWhenDone a finished pack is opened once more,
    // and OnWorldMap ends the run.
    if (!quitWhenDone && PackFinished())
    {
        Finish(false, fmt::format("autoplay: pack {0} finished", packId));
        return;
    }
    auto* map = UIManager::Instance()->GetWindow<Panel_Map>();
    BigLvItem* card = map ? map->GetBigLvItem(packId) : nullptr;
    // A missing Panel_Map is treated like a missing card: the bot fails at once instead of waiting
    // for the stall limit.
    if (!card)
    {
        Finish(true, fmt::format("autoplay: pack {0} has no card in the pack list", packId));
        return;
    }
    Node* click = card->GetNode()->FindDeep("BigLvItemClick");
    if (!click)
        click = card->GetNode();
    if (TapNode(click))
        return;
    // A card scrolled out of view is reached as the list would bring it in.
    if (Button* button = click->GetComponent<Button>())
    {
        button->Click();
        // Click bypasses Tap, so the time is noted here to keep the gap before the next action.
        lastTap_ = Now();
    }
}

void PackAutoplay::OnWorldMap()
{
    const bool packFinished = PackFinished();
    if (packFinished && quitWhenDone)
    {
        Finish(false, fmt::format("autoplay: pack {0} finished", packId));
        return;
    }
    MapMgr* map = MapMgr::Instance();
    // The way on leads through the pack list both from a finished pack and from the map of another
    // pack.
    if (packFinished || map->currentBigLv() != packId)
    {
        BackToPackList();
        return;
    }
    Camera* camera = Camera::main();
    Node* root = map->levelBaseRoot();
    if (!camera || !root)
        return;
    for (int row = 0; row < MapMgr::rowNum; ++row)
        for (int col = 0; col < MapMgr::colNum; ++col)
        {
            SmallMapData* cell = map->GetSmallMapTile(Vec2Int{row, col});
            // Empty cells and finished levels are passed over, so the first unfinished level in
            // row order is tapped. If the map is still open after the gap, the same level is
            // picked again.
            if (!cell || LevelFinished(cell->lvName))
                continue;
            // The half steps give the middle of the cell: row 2, column 3 is converted as (2.5,
            // 3.5). The result is local to the level root, hence TransformPoint before the camera.
            const Vec2 centre = MapMgr::ISOto2D({row + 0.5f, col + 0.5f});
            const Vec3 screen = camera->WorldToScreenPoint(root->TransformPoint({centre.x, centre.y, 0}));
            Tap(screen.xy());
            return;
        }
}

void PackAutoplay::OnLevel()
{
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr || !mgr->curMapRecord)
        return;
    AutoPainter* painter = Painter();
    if (!painter)
    {
        painter = AutoPainter::Create();
        // The painter must not end the run, because this bot still has to leave the level and play
        // the others.
        painter->quitWhenDone = false;
        painter->chooseColour = &PackAutoplay::ChooseColour;
        painterNode_ = NodeLink(painter->GetNode());
        return;
    }
    if (!painter->Done())
        return;
    // Back to the map once the end screen has shown all it shows.
    auto* panel = static_cast<Panel_GamePlay*>(ShownWindow<Panel_GamePlay>());
    if (panel && panel->EndScreenSettled())
        TapNode(FirstActive(panel, {"NextLv", "GOTOMAP"}));
}

void PackAutoplay::BackToPackList()
{
    // Without a reachable button no tap is noted, so the next Update tries again without waiting
    // for the gap.
    if (BaseWindow* hud = ShownWindow<Panel_Fixed>())
        TapNode(FirstActive(hud, {"MenuBtn"}));
}

bool PackAutoplay::PackFinished() const
{
    const auto& packs = LevelFileMgr::GetAllLevelStringFile();
    auto it = packs.find(std::to_string(packId));
    // An unknown or empty pack counts as unfinished; all_of over an empty list would answer true.
    if (it == packs.end() || it->second.empty())
        return false;
    return std::all_of(it->second.begin(), it->second.end(),
                       [this](const std::string& name) { return LevelFinished(name); });
}

bool PackAutoplay::LevelFinished(const std::string& lvName) const
{
    UserData* data = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    const MapRecord* record = data ? data->FindLevelRecord(lvName) : nullptr;
    // A missing manager, player data or record means unfinished.
    return record && record->isFinish;
}

void PackAutoplay::Tap(Vec2 point)
{
    BotInput::Tap(point);
    lastTap_ = Now();
}

// Accepts null. False means that no tap was made, which OnPackList uses to fall back on the card's
// button.
bool PackAutoplay::TapNode(Node* node)
{
    std::optional<Vec2> centre = node ? ScreenCentreOf(node) : std::nullopt;
    if (!centre)
        return false;
    Tap(*centre);
    return true;
}

std::optional<Vec2> PackAutoplay::ScreenCentreOf(Node* node)
{
    const RectTransform* rect = node->GetComponent<RectTransform>();
    const UILayer* layer = node->GetComponentInParent<UILayer>();
    UILayer* root = layer ? const_cast<UILayer*>(layer)->RootLayer() : nullptr;
    if (!rect || !root)
        return std::nullopt;
    Vec2 sum{};
    for (Vec3 corner : rect->WorldCorners())
        sum = sum + root->WorldToScreen(corner);
    // The mean of the four corners, which also holds for a rotated rectangle: x values of 100,
    // 300, 300 and 100 add up to 800 and give 200.
    const Vec2 centre{sum.x / 4, sum.y / 4};
    int width = 0, height = 0;
    UISystem::ScreenSize(width, height);
    // The far edges are exclusive: on a screen 1080 wide, x 1079 is accepted and 1080 is not.
    if (centre.x < 0 || centre.y < 0 || centre.x >= float(width) || centre.y >= float(height))
        return std::nullopt;
    // A card scrolled under the list's edge has its centre on screen but clipped away, where a
    // tap reaches whatever lies over it.
    for (Node* above = node->Parent(); above; above = above->Parent())
        if (above->GetComponent<Mask>() && !Covers(*root, above, centre))
            return std::nullopt;
    return centre;
}

bool PackAutoplay::Covers(UILayer& root, Node* clip, Vec2 point)
{
    const RectTransform* rect = clip->GetComponent<RectTransform>();
    // A clipping node without a rectangle gives nothing to test against, so it hides no point.
    if (!rect)
        return true;
    // Starts inside out so that the first corner replaces both limits. The result is the upright
    // box around the corners, edges included: corners from (100, 200) to (500, 800) cover (300,
    // 800) but not (300, 850).
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (Vec3 corner : rect->WorldCorners())
    {
        const Vec2 p = root.WorldToScreen(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

// Anything that changes on screen counts as progress; a bot that sees nothing change gives up.
void PackAutoplay::WatchProgress()
{
    std::optional<Tutorial::LitTarget> lit = Tutorial::CurrentLitTarget();
    const auto& packs = LevelFileMgr::GetAllLevelStringFile();
    auto it = packs.find(std::to_string(packId));
    size_t done = 0;
    if (it != packs.end())
        done = size_t(std::count_if(it->second.begin(), it->second.end(),
                                    [this](const std::string& name) { return LevelFinished(name); }));
    // The stall clock restarts only when one of these values changes. State 2 with 15 painted
    // steps, nothing lit, 3 finished levels and no window or finished painter reads
    // 2/15/-1/false/3/falsefalsefalse.
    const std::string signature = fmt::format(
        "{0}/{1}/{2}/{3}/{4}/{5}{6}{7}", int(GameState::gstate), paintedSteps_, lit ? int(lit->step) : -1,
        lit && lit->tappable, done, ShownWindow<Panel_Pop>() != nullptr,
        ShownWindow<Panel_Limit>() != nullptr, Painter() && Painter()->Done());
    if (signature != lastSignature_)
    {
        // The first call comes here too, as the built text is never empty.
        lastSignature_ = signature;
        lastProgress_ = Now();
    }
    else if (Now() - lastProgress_ > kStallSeconds)
        Finish(true, fmt::format("autoplay: pack {0}: nothing changed for {1} s, giving up", packId,
                                 kStallSeconds));
}

bool PackAutoplay::GaveUp() const
{
    const AutoPainter* painter = Painter();
    return (finished_ && failed_) || (painter && painter->Failed());
}

AutoPainter* PackAutoplay::Painter() const
{
    Node* node = painterNode_.Get();
    return node ? node->GetComponent<AutoPainter>() : nullptr;
}

// Sets the outcome and may request the quit, but does not stop the caller, which has to return by
// itself.
void PackAutoplay::Finish(bool failed, const std::string& line)
{
    finished_ = true;
    failed_ = failed;
    if (failed)
        Log::Error(line);
    else
    {
        std::fputs((line + "\n").c_str(), stdout);
        // Flushed at once so that a program reading the output through a pipe need not wait for
        // the buffer to fill.
        std::fflush(stdout);
    }
    if (failed || quitWhenDone)
        Engine::Current().RequestQuit();
}
