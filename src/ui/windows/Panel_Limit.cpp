/*
 * Runs a two-stage offer that raises the bucket limit: first a free claim, then a larger one for
 * watching an advert. OnBeforeShow records the level and pops up the first stage; Claim pays at
 * once, plays its effect and after a delay lets OfferSecondStage either pop up the advert stage or
 * hide the window. WatchAd pays only when the advert reports success. levelLeft_ carries a scene
 * change over to the delayed step, and the recorded level name keeps the statistics on the level
 * where the offer began.
 */
#include "ui/windows/Panel_Limit.h"

#include "ads/AdMgr.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/timer/CallbackTimer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/EconomyRanges.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/windows/TipMgr.h"

namespace
{
constexpr float kPopSeconds = 0.3f;
constexpr float kEffectBucketSeconds = 0.6f;
constexpr float kEffectSeconds = 1.2f;

void SetText(Node* root, std::string_view path, const std::string& value)
{
    Node* node = root ? root->Find(path) : nullptr;
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    if (!text)
    {
        Log::Error("Panel_Limit: the text {0} is missing", path);
        return;
    }
    text->text = value;
}
} // namespace

std::optional<Panel_Limit::LimitSetting> Panel_Limit::ParseLimit(const std::string& text, std::string& why)
{
    if (text.empty())
        return LimitSetting{};
    std::optional<SettingNumbers> numbers = EconomyRanges::ReadLimitOffer(text, why);
    if (!numbers)
        return std::nullopt;
    // The numbers keep the order of the text: "5|15|250" gives complet 5, completad 15 and buckt
    // 250.
    return LimitSetting{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

void Panel_Limit::LoadLimit()
{
    const std::string stored = KeyValueStore::Shared().GetText(kLimitKey);
    std::string why;
    std::optional<LimitSetting> s = ParseLimit(stored, why);
    if (!s)
    {
        Log::Error("the stored setting \"{0}\" is \"{1}\", refused: {2}; using 5|15|250", kLimitKey, stored,
                   why);
        s = LimitSetting{};
    }
    complet = s->complet;
    completad = s->completad;
    buckt = s->buckt;
    // Set after a refusal too, so a malformed value is logged once and not by each new window.
    limitRead_ = true;
}

void Panel_Limit::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Limit::OnInit()
{
    // The amounts are static, so later windows reuse what the first one read; they have to be in
    // place before the labels below are filled.
    if (!limitRead_)
        LoadLimit();
    Node* root = GetNode();
    OpeniPhoneX(root->GetComponent<UILayer>());
    limit1 = root->Find("limit1");
    limit2 = root->Find("limit2");
    limit1_amin = root->Find("limit1_amin");
    limit2_amin = root->Find("limit2_amin");
    if (!limit1 || !limit2)
        Log::Error("Panel_Limit: the stages limit1 and limit2 are missing");
    if (Node* node = root->Find("limit1/bg/buckt/Text"))
        limitText = node->GetComponent<Text>();
    SetEffect(limit1_amin, false);
    SetEffect(limit2_amin, false);
    // These labels are written once per window, while limitText, which holds the player's current
    // limit, is rewritten at each showing.
    SetText(limit1, "bg/Image/Text", "x " + std::to_string(complet));
    SetText(limit2, "bg/Image/Text (1)", "x " + std::to_string(completad));
    SetText(limit2, "bg/Image (1)/Text", "x " + std::to_string(buckt));
    GameResponse::OnJumpScene.Add(this, &Panel_Limit::OnJumpScene);
}

void Panel_Limit::OnWindowDestroy()
{
    GameResponse::OnJumpScene.RemoveAll(this);
}

void Panel_Limit::OnJumpScene(GState state)
{
    // Coming back to the game does not clear levelLeft_; only the next OnBeforeShow sets it anew.
    if (state == GState::Game)
        return;
    // The delayed step of Claim reads this, so leaving while the first effect plays keeps the
    // advert stage from being offered.
    levelLeft_ = true;
    // An advert stage on screen goes with the level; a free claim still waiting stays.
    if (limit2 && limit2->ActiveSelf())
    {
        limit2->SetActive(false);
        Hide();
    }
}

void Panel_Limit::OnBeforeShow(const WindowData&)
{
    // Taken now, because LevelName reads the current level, which can change while the window is
    // up.
    earnedLevel_ = LevelName();
    // Opened outside the game scene, the offer counts as left from the start and ends after the
    // free stage.
    levelLeft_ = !GameState::IsGame();
    SetEffect(limit1_amin, false);
    SetEffect(limit2_amin, false);
    // Shows the present limit and the gain: a limit of 30 with complet 5 reads "30+5".
    if (limitText)
        limitText->text =
            std::to_string(EconomyMgr::Instance()->GetUperBucketLimit()) + "+" + std::to_string(complet);
    if (limit2)
        limit2->SetActive(false);
    PopUp(limit1);
}

void Panel_Limit::PopUp(Node* stage)
{
    if (!stage)
        return;
    stage->SetActive(true);
    // Only the second child is scaled up; a stage with fewer children simply appears.
    if (stage->ChildCount() < 2)
        return;
    Node* content = stage->Child(1);
    TweenService::Kill(content);
    content->SetLocalScale({0, 0, 1});
    TweenService::Scale(content, 1.0f, kPopSeconds)->SetEase(Ease::OutQuart);
}

void Panel_Limit::SetEffect(Node* effect, bool shown)
{
    if (effect)
        effect->SetActive(shown);
}

// Prefers the name in the current map record and falls back to curLvName when there is no record
// or it has no name; without a GameMgr the result is empty.
std::string Panel_Limit::LevelName()
{
    const MapRecord* record = GameMgr::Instance ? GameMgr::Instance->GetMapRecord() : nullptr;
    if (record && record->levelName)
        return *record->levelName;
    return GameMgr::Instance ? GameMgr::Instance->curLvName : std::string();
}

void Panel_Limit::OnClickCollider(Node* node)
{
    const std::string& name = node->Name();
    if (name == "Claim")
        Claim();
    else if (name == "comfire")
    {
        if (limit2)
            limit2->SetActive(false);
        Hide();
        // The second argument tells the outcomes apart: "1" when the stage is offered, "0" after a
        // rewarded advert, "-1" when it is declined.
        StatisticsHelper::Increasebrush_Show(earnedLevel_, "-1");
    }
    else if (name == "watchad")
        WatchAd();
}

void Panel_Limit::Claim()
{
    EconomyMgr* economy = EconomyMgr::Instance();
    economy->GetBucketLimit(complet);
    // The free stage raises the limit only, so the number of buckets added is 0.
    economy->AddPaintBucket(0, EconomyPath::Ad);
    if (limit1)
        limit1->SetActive(false);
    StatisticsHelper::Finish_claim(earnedLevel_);
    SetEffect(limit1_amin, true);
    // Both timers start together: the bucket effect is signalled at 0.6 seconds, and the next
    // stage is decided at 1.2, when the claim's own effect is taken down.
    CallbackTimer::Register(
        kEffectBucketSeconds, [] { GameResponse::OnPlayBuckEffect.Invoke(); }, {}, false, true, GetNode());
    CallbackTimer::Register(
        kEffectSeconds,
        [this]
        {
            OfferSecondStage();
            SetEffect(limit1_amin, false);
        },
        {}, false, true, GetNode());
}

void Panel_Limit::OfferSecondStage()
{
    // Asked only after the effect, because both the scene and the supply of adverts can change
    // while it plays.
    if (levelLeft_ || !AdMgr::CanWatchVideoAD("limit2"))
    {
        Hide();
        return;
    }
    PopUp(limit2);
    StatisticsHelper::Increasebrush_Show(earnedLevel_, "1");
}

void Panel_Limit::WatchAd()
{
    // The advert may have gone since the stage was offered; the player hears so and may decline.
    if (!AdMgr::CanWatchVideoAD("limit2"))
    {
        TipMgr::ShowNoVideo();
        return;
    }
    AdMgr::WatchVideoAD("limit2",
                        [this](bool result)
                        {
                            // Copied first, so that both reports below name the same level even if
                            // earnedLevel_ is set anew in between.
                            const std::string level = earnedLevel_;
                            if (result)
                            {
                                EconomyMgr* economy = EconomyMgr::Instance();
                                // The limit goes up before the buckets are added, so they arrive
                                // under the raised limit.
                                economy->GetBucketLimit(completad);
                                economy->AddPaintBucket(buckt, EconomyPath::Ad);
                                StatisticsHelper::Increasebrush_Show(level, "0");
                                CallbackTimer::Register(
                                    kEffectBucketSeconds, [] { GameResponse::OnPlayBuckEffect.Invoke(); }, {},
                                    false, true, GetNode());
                                SetEffect(limit2_amin, true);
                                if (limit2)
                                    limit2->SetActive(false);
                                CallbackTimer::Register(
                                    kEffectSeconds,
                                    [this]
                                    {
                                        SetEffect(limit2_amin, false);
                                        Hide();
                                    },
                                    {}, false, true, GetNode());
                            }
                            else
                            {
                                // An advert without a reward ends the offer: the stage is not put
                                // back for another try.
                                if (limit2)
                                    limit2->SetActive(false);
                                Hide();
                            }
                            StatisticsHelper::Increasebrush_gain_status(level, result);
                        });
}

void Panel_Limit::OnAndroidBackDown()
{
    PressButton({"comfire"});
}
