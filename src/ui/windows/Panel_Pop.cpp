/*
 * Shows one of several tip panels and passes the player's yes or no back to whoever asked. OnInit
 * collects the panels by tip type, ShowTip stores the answer function and switches on the matching
 * panels, and a click ends in OnFinished, which gives the answer and folds the window up. The
 * watch-ad button takes a longer way: its answer waits for the ad's result.
 */
#include "ui/windows/Panel_Pop.h"

#include "ads/AdMgr.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "shell/base/GameResponse.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/windows/TipItem.h"
#include "ui/windows/TipMgr.h"
#include "ui/windows/WindowSound.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int32_t Bits(CommonTipType type)
{
    return static_cast<int32_t>(type);
}
} // namespace

void Panel_Pop::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Pop::OnInit()
{
    for (auto [name, type] : {std::pair{"FreeBucket", CommonTipType::FreeBucket},
                              std::pair{"VideoUnavailable", CommonTipType::NoVideo}})
    {
        Node* panel = GetNode()->FindDeep(name);
        TipItem* item = panel ? panel->GetComponent<TipItem>() : nullptr;
        if (!item)
        {
            // A missing panel never enters tipGos, so the loops over the map need no null check.
            Log::Error("Panel_Pop: the tip panel {0} is missing", name);
            continue;
        }
        tipGos[type] = item;
        panel->SetLocalScale({0, 0, 1});
        panel->SetActive(false);
    }
}

void Panel_Pop::ShowTip(CommonTipType type, std::function<void(bool)> answer)
{
    callBack = std::move(answer);
    currentTipType = type;
    for (auto& [own, item] : tipGos)
    {
        Node* panel = item->GetNode();
        // A panel shows when its own type holds every bit of the requested one: a request of 2
        // matches panels of type 2 or 3, but not type 1.
        panel->SetActive((Bits(type) & Bits(own)) == Bits(type));
        item->OnUpdateInfo(mPopInfo);
        TweenService::Scale(panel, 1.0f, 0.3f);
    }
}

void Panel_Pop::OnFinished(bool ok)
{
    // A copy: the answer may open the next tip.
    if (auto answer = callBack)
        answer(ok);
    for (auto& [own, item] : tipGos)
    {
        Node* panel = item->GetNode();
        // The 0.3 second growth may still be running and would scale the panel up again after the
        // reset below.
        TweenService::Kill(panel);
        panel->SetActive(false);
        panel->SetLocalScale({0, 0, 1});
    }
    Hide();
}

void Panel_Pop::OnClickCollider(Node* node)
{
    WindowSound::PlaySound("button");
    const std::string name = Lower(node->Name());
    if (name == "ok")
        OnFinished(true);
    else if (name == "cancel")
        OnFinished(false);
    else if (name == "watchad")
        OnClickWatchAd();
}

void Panel_Pop::OnClickWatchAd()
{
    if (currentTipType != CommonTipType::FreeBucket)
        return;
    const bool available = AdMgr::CanWatchVideoAD("free_bucket");
    StatisticsHelper::Bucket_Pop(StatisticsHelper::CurrentPosition(), available);
    if (!available)
    {
        // OnFinished switches off every panel, the NoVideo one included, so it runs before the
        // no-video tip is asked for.
        OnFinished(false);
        TipMgr::ShowNoVideo();
        return;
    }
    // The callback keeps a bare this, so the window must still exist when the ad reports its
    // result.
    AdMgr::WatchVideoAD("free_bucket",
                        [this](bool result)
                        {
                            if (result)
                            {
                                GameResponse::OnPlayBuckEffect.Invoke();
                                StatisticsHelper::Bucket_Pop_WatchedAd(true);
                            }
                            OnFinished(result);
                        });
}

void Panel_Pop::OnAndroidBackDown()
{
    PressButton({"Cancel", "OK"});
}
