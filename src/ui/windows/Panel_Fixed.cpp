/*
 * Shows the bucket counter and star total and runs the offers of free buckets for an advert. Game
 * events drive it: OnInit finds the nodes, fills the labels and subscribes, and the handlers then
 * refresh texts or start and stop offers. The bottom offer is shown or hidden by
 * CheckBottomFreeBucket and blocked for a while after a reward. The flying offer cycles between a
 * timed rest and a flight, and a reward ends it until a level is entered again. Two flags,
 * canTriggerBottomPB and canTriggerFlyPB, hold these blocks, and each offer has its own timer.
 */
#include "ui/windows/Panel_Fixed.h"

#include "config/ExcelDataMgr.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/BannerBand.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/TipMgr.h"
#include "ui/windows/WindowSound.h"
#include "worldmap/runtime/MapMgr.h"

namespace
{
// A missing node is logged and answered with null, also when the root itself is null. The members
// filled from here may therefore be null and have to be checked before use.
Node* FindNode(Node* root, std::string_view path)
{
    Node* node = root ? root->Find(path) : nullptr;
    if (!node)
        Log::Error("Panel_Fixed: the node {0} is missing", path);
    return node;
}

// Only a missing node is logged; a node without the wanted component gives null silently.
template <typename T>
T* FindComponent(Node* root, std::string_view path)
{
    Node* node = FindNode(root, path);
    return node ? node->GetComponent<T>() : nullptr;
}

float AnchoredX(const Node* node)
{
    const auto* rect = node->GetComponent<RectTransform>();
    return rect ? rect->AnchoredPosition().x : node->LocalPosition().x;
}

// Local moves and anchored positions differ by the anchor's offset, which a move keeps.
float LocalXForAnchored(const Node* node, float anchoredX)
{
    // With a local x of 300 and an anchored x of -100 the offset is 400, so an anchored target of
    // 50 becomes a local target of 450.
    return node->LocalPosition().x + anchoredX - AnchoredX(node);
}

void SetAnchoredX(Node* node, float x)
{
    if (auto* rect = node->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void SetAnchoredY(Node* node, float y)
{
    if (auto* rect = node->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

// The instance is used unchecked, so the economy manager has to exist before OnInit, which already
// reads it for the labels.
EconomyMgr& Economy()
{
    return *EconomyMgr::Instance();
}

void AddAdBuckets(int32_t num)
{
    Economy().AddPaintBucket(num, EconomyPath::Ad);
}
} // namespace

void Panel_Fixed::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Fixed;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Fixed::OnInit()
{
    const Table& tables = ExcelDataMgr::Instance()->Config();
    if (!tables.global.empty())
        global = tables.global.front();

    Node* root = GetNode();
    Top = FindNode(root, "Top");
    Bottom = FindNode(root, "Bottom");
    PaintBucketBtn = FindNode(Top, "PaintBucketBtn");
    bucketEff = FindComponent<ParticleSystem>(PaintBucketBtn, "Eff/Number");
    PaintBucketNum = FindComponent<Text>(PaintBucketBtn, "PaintBucketNum");
    PaintBucketNumRecover = FindComponent<Text>(PaintBucketBtn, "PaintBucketNumRecover");
    PaintBucketNumRecoverNum = FindComponent<Text>(PaintBucketBtn, "PaintBucketNumRecoverNum");
    StarTotal = FindComponent<Text>(Top, "StarTotal/Text");
    FlyBucketBtn = FindNode(Top, "FlyBucketBtn");
    FreeBucketBtn = FindNode(Bottom, "FreeBucketBtn");
    MenuBtn = FindNode(Bottom, "MenuBtn");
    // The button's own height is read before anything moves it; PlaceBottomFreeBucket returns to
    // it outside a level.
    if (FreeBucketBtn)
        if (auto* rect = FreeBucketBtn->GetComponent<RectTransform>())
            FreeBucketBtnY = rect->AnchoredPosition().y;

    OpeniPhoneX(root->GetComponent<UILayer>());
    if (MenuBtn)
        MenuBtn->SetActive(false);
    // The events report only later changes, so both labels are filled by hand once. Subscribing
    // comes last, when the nodes the handlers use have been looked up.
    OnPaintBucketChange();
    SetStarText();
    Subscribe(true);
}

void Panel_Fixed::OnWindowDestroy()
{
    // The timers belong to the window's node and end with it.
    Subscribe(false);
}

void Panel_Fixed::Subscribe(bool on)
{
    // Asking for the current state again does nothing, so no handler is added twice. An event
    // added below also needs its RemoveAll above, or it would keep calling a destroyed window.
    if (on == subscribed_)
        return;
    subscribed_ = on;
    if (!on)
    {
        GameResponse::OnPaintBucketChange.RemoveAll(this);
        GameResponse::OnPaintBucketRecoverOpen.RemoveAll(this);
        GameResponse::OnPaintBucketRecoverTimeUpdate.RemoveAll(this);
        GameResponse::OnJumpScene.RemoveAll(this);
        GameResponse::OnPaintBucketPoor.RemoveAll(this);
        GameResponse::OnPaintBucketFull.RemoveAll(this);
        GameResponse::OnPlayBuckEffect.RemoveAll(this);
        GameResponse::OnTileLayerFinshed.RemoveAll(this);
        GameResponse::UpdateStarTatl.RemoveAll(this);
        return;
    }
    GameResponse::OnPaintBucketChange.Add(this, &Panel_Fixed::OnPaintBucketChange);
    GameResponse::OnPaintBucketRecoverOpen.Add(this, &Panel_Fixed::OnPaintBucketRecoverOpen);
    GameResponse::OnPaintBucketRecoverTimeUpdate.Add(this, &Panel_Fixed::OnPaintBucketRecoverTimeUpdate);
    GameResponse::OnJumpScene.Add(this, &Panel_Fixed::OnJumpScene);
    GameResponse::OnPaintBucketPoor.Add(this, &Panel_Fixed::OnPaintBucketPoor);
    GameResponse::OnPaintBucketFull.Add(this, &Panel_Fixed::OnPaintBucketFull);
    GameResponse::OnPlayBuckEffect.Add(this, &Panel_Fixed::PlayBuckEffect);
    GameResponse::OnTileLayerFinshed.Add(this, &Panel_Fixed::OnTileLayerFinshed);
    GameResponse::UpdateStarTatl.Add(this, &Panel_Fixed::UpdateStarui);
}

// ---- bucket counter -----------------------------------------------------------------------------

void Panel_Fixed::OnPaintBucketChange()
{
    EconomyMgr& economy = Economy();
    if (PaintBucketNum)
        PaintBucketNum->text =
            std::to_string(economy.GetPaintBucketNum()) + "/" + std::to_string(economy.GetUperBucketLimit());
    if (!PaintBucketNumRecover || !PaintBucketNumRecoverNum)
        return;
    // When full, the countdown label shows a word at its own position and the "+n" is hidden.
    // Otherwise only the "+n" is refreshed here, as the countdown text comes with the recover
    // events.
    if (economy.IsPaintBucketFull())
    {
        PaintBucketNumRecover->text = LocalizationMgr::GetString("hud_full").value_or("FULL");
        PaintBucketNumRecoverNum->GetNode()->SetActive(false);
        SetAnchoredX(PaintBucketNumRecover->GetNode(), kRecoverFullX);
        return;
    }
    RefreshRecoverNum();
}

void Panel_Fixed::RefreshRecoverNum()
{
    if (!PaintBucketNumRecoverNum)
        return;
    PaintBucketNumRecoverNum->text = "+" + std::to_string(Economy().GetPBRecoverNum());
    PaintBucketNumRecoverNum->GetNode()->SetActive(true);
}

void Panel_Fixed::OnPaintBucketRecoverOpen(const std::string& time)
{
    // Undoes the look of the full state: the time replaces the word, the label moves to its
    // counting position and the "+n" comes back.
    if (PaintBucketNumRecover)
    {
        PaintBucketNumRecover->text = time;
        SetAnchoredX(PaintBucketNumRecover->GetNode(), kRecoverCountingX);
    }
    RefreshRecoverNum();
    CheckBottomFreeBucket();
    // The buckets have just dropped below the limit: the flying offer may start now.
    StartFlyFreeBucket();
}

void Panel_Fixed::OnPaintBucketRecoverTimeUpdate(const std::string& time)
{
    // Only the text changes on a tick; the label's position was set when the recovery opened.
    if (PaintBucketNumRecover)
        PaintBucketNumRecover->text = time;
}

void Panel_Fixed::PlayBuckEffect()
{
    if (bucketEff)
        bucketEff->Play();
}

// ---- stars --------------------------------------------------------------------------------------

void Panel_Fixed::UpdateStarui(float delay)
{
    // A new request replaces a waiting one. The total is read when the timer fires, not when it is
    // set, so a delayed update shows the points held by then.
    CallbackTimer::Cancel(starTimer_);
    if (delay > 0)
        starTimer_ = CallbackTimer::Register(
            delay, [this] { SetStarText(); }, {}, false, true, GetNode());
    else
        SetStarText();
}

void Panel_Fixed::SetStarText()
{
    if (StarTotal)
        StarTotal->text = std::to_string(Economy().StartPoint());
}

// ---- states -------------------------------------------------------------------------------------

bool Panel_Fixed::InTutorialLevel()
{
    // The check is a callable that may be unset; then no level counts as the tutorial's.
    return IsRunnigTutorialLevel && IsRunnigTutorialLevel();
}

bool Panel_Fixed::LevelInPlay()
{
    // Without a game or an open record there is no level in play, just as with a finished one.
    const MapRecord* record = GameMgr::Instance ? GameMgr::Instance->GetMapRecord() : nullptr;
    return record && !record->isFinish;
}

void Panel_Fixed::OnJumpScene(GState state)
{
    // The flight is withdrawn for any state but the level itself, before the bottom offer is
    // settled for the new state.
    if (state != GState::Game)
        LeaveFlyFreeBucket();
    if (state == GState::Map)
        CheckBottomFreeBucket();
    else if (state == GState::Game)
    {
        // Entering a level lifts the block that an accepted flying offer left behind.
        canTriggerFlyPB = true;
        // For a finished level the bottom offer is left as it is. The flying cycle may still start
        // its rest, but CheckFlyFreeBucket turns the flight down when the rest ends.
        if (LevelInPlay())
            CheckBottomFreeBucket();
        StartFlyFreeBucket();
    }
    else
        HideBottomFreeBucket();
}

void Panel_Fixed::OnPaintBucketPoor()
{
    if (InTutorialLevel() || !GameState::IsGame())
        return;
    // The amount is read once and captured, so what the tip offers is what gets added, even if the
    // economy's figure changes while the tip is open.
    const int32_t num = Economy().GetAdBucket();
    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{num},
                    [num](bool ok)
                    {
                        if (ok)
                            AddAdBuckets(num);
                    });
}

void Panel_Fixed::OnPaintBucketFull()
{
    // Full buckets end the block early: the flag is set again and its timer dropped, so the offer
    // can return as soon as the buckets fall below the limit.
    canTriggerBottomPB = true;
    CallbackTimer::Cancel(TriggerBottomPBTimer);
    TriggerBottomPBTimer = {};
    HideBottomFreeBucket();
}

void Panel_Fixed::OnTileLayerFinshed(MapType type)
{
    if (type != MapType::MapScene2)
        return;
    // The waiting timer goes as well as the button; hiding alone would let the rest run out and
    // start another flight.
    CallbackTimer::Cancel(TriggerFlyPBTimer);
    TriggerFlyPBTimer = {};
    HideFlyFreeBucket();
}

// ---- bottom offer -------------------------------------------------------------------------------

void Panel_Fixed::CheckBottomFreeBucket()
{
    // In the tutorial level the button is neither shown nor hidden, but left as it is.
    if (InTutorialLevel())
        return;
    // Both outcomes act on the button, so callers can run this after any change without knowing
    // whether the offer is on screen.
    if (!Economy().IsPaintBucketFull() && canTriggerBottomPB && (GameState::IsGame() || GameState::IsMap()))
        ShowBottomFreeBucket();
    else
        HideBottomFreeBucket();
}

void Panel_Fixed::ShowBottomFreeBucket()
{
    if (!FreeBucketBtn)
        return;
    // The height is set before the slide, which moves only x. The old tween is ended so that two
    // slides do not compete.
    PlaceBottomFreeBucket();
    FreeBucketBtn->SetActive(true);
    TweenService::Kill(FreeBucketBtn);
    TweenService::LocalMoveX(FreeBucketBtn, LocalXForAnchored(FreeBucketBtn, kBottomShownX), 1.0f)
        ->SetEase(Ease::OutBack);
}

void Panel_Fixed::HideBottomFreeBucket()
{
    if (!FreeBucketBtn)
        return;
    // The slide has to end before x is reset, or it could move the button again. Back at the
    // hidden x, the next show slides in from there.
    TweenService::Kill(FreeBucketBtn);
    FreeBucketBtn->SetActive(false);
    SetAnchoredX(FreeBucketBtn, kBottomHiddenX);
    // Hidden over a level it keeps its place, which the picture is framed above.
    PlaceBottomFreeBucket();
}

void Panel_Fixed::PlaceBottomFreeBucket()
{
    // Over a level it stands on the banner's band, as the colour row does.
    const float y = GameState::IsGame()
                        ? (isPhoneXDesign ? kBottomGameTallY : kBottomGameY) + BannerBand::Units()
                        : FreeBucketBtnY;
    SetAnchoredY(FreeBucketBtn, y);
}

void Panel_Fixed::OnClickBottomFreeBucket()
{
    StatisticsHelper::OnClickBucket("down");
    WindowSound::PlaySound("button");
    const int32_t num = Economy().GetAdBucket();
    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{num},
                    [this, num](bool ok)
                    {
                        // A refusal leaves the button in place and sets no block.
                        if (!ok)
                            return;
                        PlayBuckEffect();
                        AddAdBuckets(num);
                        // Cleared after the buckets are added: the other way round, a full event
                        // raised by the adding would lift the block at once.
                        canTriggerBottomPB = false;
                        CallbackTimer::Cancel(TriggerBottomPBTimer);
                        TriggerBottomPBTimer = CallbackTimer::Register(
                            kBottomBlockSeconds,
                            [this]
                            {
                                // The end of the block only sets the flag. The button itself
                                // returns with the next CheckBottomFreeBucket, when a recovery
                                // opens or the scene changes.
                                canTriggerBottomPB = true;
                                TriggerBottomPBTimer = {};
                            },
                            {}, false, true, GetNode());
                        HideBottomFreeBucket();
                    });
}

// ---- flying offer -------------------------------------------------------------------------------

void Panel_Fixed::CheckFlyFreeBucket()
{
    TriggerFlyPBTimer = {};
    // A refusal here ends the cycle, as no new rest is started. It begins again through
    // StartFlyFreeBucket, when a recovery opens or a level is entered.
    if (InTutorialLevel() || !GameState::IsGame() || !LevelInPlay() || Economy().IsPaintBucketFull() ||
        !canTriggerFlyPB)
        return;
    FlyFreeBucket();
}

bool Panel_Fixed::FlyCycleRunning() const
{
    // A cycle is either resting, with its timer running, or flying, with its button active.
    return CallbackTimer::Get().IsRunning(TriggerFlyPBTimer) || (FlyBucketBtn && FlyBucketBtn->ActiveSelf());
}

void Panel_Fixed::StartFlyFreeBucket()
{
    // The cycle starts with its rest, so the player settles into the level before the first
    // flight; a level opened again while a cycle runs joins it.
    if (!FlyCycleRunning() && canTriggerFlyPB)
        StartFlyRest();
}

void Panel_Fixed::LeaveFlyFreeBucket()
{
    // The offer belongs to the open level; a flight cut short still rests before the next.
    if (!FlyBucketBtn || !FlyBucketBtn->ActiveSelf())
        return;
    // Reached only during a flight. A rest already under way keeps running after the player
    // leaves, and CheckFlyFreeBucket decides at its end.
    HideFlyFreeBucket();
    StartFlyRest();
}

void Panel_Fixed::FlyFreeBucket()
{
    if (!FlyBucketBtn)
        return;
    Log::Info("出发飞行");
    FlyBucketBtn->SetActive(true);
    TweenService::Kill(FlyBucketBtn);
    // The count serves only the log: the first pass ends on the left, the second on the right. A
    // whole flight lasts twice kFlyPassSeconds.
    flyPass_ = 0;
    // Two passes: across to the left, then back.
    TweenService::LocalMoveX(FlyBucketBtn, LocalXForAnchored(FlyBucketBtn, kFlyFarX), kFlyPassSeconds)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Yoyo)
        ->OnStepComplete([this] { Log::Info(++flyPass_ == 1 ? "fly颜料桶在左边" : "fly颜料桶在右边"); })
        ->OnComplete(
            [this]
            {
                // The button is hidden and put back before the rest starts, so the next flight
                // sets out from kFlyHiddenX.
                HideFlyFreeBucket();
                StartFlyRest();
            });
}

void Panel_Fixed::StartFlyRest()
{
    // Cancelling first keeps to one rest at a time; a second call starts the wait over instead of
    // adding a second flight.
    CallbackTimer::Cancel(TriggerFlyPBTimer);
    TriggerFlyPBTimer = CallbackTimer::Register(
        kFlyRestSeconds, [this] { CheckFlyFreeBucket(); }, {}, false, true, GetNode());
}

void Panel_Fixed::HideFlyFreeBucket()
{
    if (!FlyBucketBtn)
        return;
    // The flight is ended before x is reset, so it cannot carry the button off its starting place.
    TweenService::Kill(FlyBucketBtn);
    FlyBucketBtn->SetActive(false);
    SetAnchoredX(FlyBucketBtn, kFlyHiddenX);
}

void Panel_Fixed::OnClickFlyFreeBucket()
{
    // Flight and timer both stop while the tip is open, so the cycle waits for the player's
    // answer.
    HideFlyFreeBucket();
    CallbackTimer::Cancel(TriggerFlyPBTimer);
    TriggerFlyPBTimer = {};
    const int32_t num = Economy().GetAdBucket();
    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{num},
                    [this, num](bool ok)
                    {
                        if (!ok)
                        {
                            // A refusal resumes the cycle with a full rest rather than an
                            // immediate flight.
                            StartFlyRest();
                            return;
                        }
                        AddAdBuckets(num);
                        HideFlyFreeBucket();
                        // After a reward no rest is started, and the flag keeps StartFlyFreeBucket
                        // from beginning one until OnJumpScene enters a level again.
                        canTriggerFlyPB = false;
                    });
}

// ---- buttons ------------------------------------------------------------------------------------

void Panel_Fixed::ShowADBucketPop()
{
    // Asked for by the player, this offer touches neither flags nor timers, so it can be repeated
    // and leaves the other two offers' cycles alone.
    WindowSound::PlaySound("button");
    const int32_t num = Economy().GetAdBucket();
    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{num},
                    [this, num](bool ok)
                    {
                        if (!ok)
                            return;
                        AddAdBuckets(num);
                        PlayBuckEffect();
                    });
}

void Panel_Fixed::ShowBottom(bool active)
{
    // Only the menu button is switched; the bottom offer follows its own checks.
    if (MenuBtn)
        MenuBtn->SetActive(active);
}

void Panel_Fixed::OnClickCollider(Node* node)
{
    // Clicks are told apart by node name, so renaming a node in the layout silently disconnects
    // its button; unknown names are ignored.
    const std::string& name = node->Name();
    if (name == "FreeBucketBtn" || name == "FreeBucketBtn2")
        OnClickBottomFreeBucket();
    else if (name == "FlyBucketBtn")
        OnClickFlyFreeBucket();
    else if (name == "PaintBucketBtn")
        ShowADBucketPop();
    else if (name == "MenuBtn")
    {
        GameState::SetState(GState::MapUI);
        // The map window may be absent; the state change and the hiding of the map go ahead
        // without it.
        if (Panel_Map* map = UIManager::Instance()->GetWindow<Panel_Map>(false, false))
            map->ShowMapList(true);
        MapMgr::Instance()->HideMap();
        WindowSound::PlaySound("button");
    }
}

void Panel_Fixed::OnAndroidBackDown()
{
    PressButton({"MenuBtn"});
}
