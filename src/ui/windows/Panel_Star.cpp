/*
 * Asks the player for a star rating and offers to open the store listing. Each show lights all the
 * stars and grows the bg node from zero scale; a click on a star goes through ChooseStar, which
 * relights the row and changes the text. The rate and close buttons both report the current star,
 * with true or false for the choice, and then hide the window.
 */
#include "ui/windows/Panel_Star.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "shell/base/BuildSettings.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/WindowSound.h"

#include <charconv>

void Panel_Star::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Star::OnInit()
{
    bg = GetNode()->Find("bg");
    if (!bg)
    {
        Log::Error("Panel_Star: the node bg is missing");
        return;
    }
    startlist = bg->FindDeep("startlist");
    if (Node* node = bg->Find("Text"))
        text = node->GetComponent<LocalizationText>();
}

void Panel_Star::OnBeforeShow(const WindowData&)
{
    // Without bg there is nothing to reset or grow; OnInit has already logged the error.
    if (!bg)
        return;
    // Without a store listing the rate button would do nothing.
    if (Node* rate = bg->FindDeep("reward_btn"))
        rate->SetActive(!BuildSettings::Instance().store_url.empty());
    if (startlist)
        for (const auto& slot : startlist->Children())
            if (slot->ChildCount() > 0)
                slot->Child(0)->SetActive(true);
    TweenService::Kill(bg);
    bg->SetLocalScale({0, 0, 1});
    TweenService::Scale(bg, 1.0f, 0.5f);
}

// Stars count from 0, like the slots: star 2 lights slots 0, 1 and 2, and star 4 lights five.
// Below 4 the text uses the fourStar key, from 4 on the fiveStar key.
void Panel_Star::ChooseStar(int32_t star)
{
    currentStar = star;
    if (startlist)
        for (size_t i = 0; i < startlist->ChildCount(); ++i)
            if (Node* slot = startlist->Child(i); slot->ChildCount() > 0)
                slot->Child(0)->SetActive(currentStar >= static_cast<int32_t>(i));
    if (text)
        text->keyString(currentStar < 4 ? fourStar : fiveStar);
}

void Panel_Star::OnClickCollider(Node* node)
{
    const std::string& name = node->Name();
    // Star slots are known by their parent, and their own names carry the number, so they are
    // handled before the buttons are compared by name.
    if (node->Parent() && node->Parent()->Name() == "startlist")
    {
        int32_t star = 0;
        const char* end = name.data() + name.size();
        // The whole name must be a number: "3" gives 3, while "3a" stops before the end and "a"
        // fails to parse, and both are logged instead of chosen.
        if (auto [ptr, ec] = std::from_chars(name.data(), end, star); ec == std::errc() && ptr == end)
            ChooseStar(star);
        else
            Log::Error("Panel_Star: the star slot {0} is not named by its number", name);
        return;
    }
    if (name == "reward_btn")
    {
        StatisticsHelper::Evaluation_Pop(true, currentStar);
        const std::string& store = BuildSettings::Instance().store_url;
        if (store.empty())
            Log::Error("store listing not configured");
        else
            Application::OpenURL(store);
        WindowSound::PlaySound("button");
        Hide();
    }
    else if (name == "cancle_btn" || name == "close")
    {
        StatisticsHelper::Evaluation_Pop(false, currentStar);
        Hide();
        WindowSound::PlaySound("button");
    }
}

void Panel_Star::OnAndroidBackDown()
{
    PressButton({"close"});
}
