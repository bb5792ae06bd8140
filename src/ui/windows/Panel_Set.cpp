/*
 * Lets the player flip the music, sound and colour-blind switches and writes each flip to the
 * common record at once. OnInit sets the switches from the record; after that each click flips the
 * switch first and stores the state it returns. The window grows from zero scale whenever it is
 * shown, and hiding it puts it back to zero.
 */
#include "ui/windows/Panel_Set.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "painting/GameMgr.h"
#include "player/CommonRecord.h"
#include "player/UserData.h"
#include "ui/windows/Switch.h"
#include "ui/windows/WindowSound.h"

namespace
{
Switch* FindSwitch(Node* root, const char* name)
{
    Node* node = root->FindDeep(name);
    Switch* s = node ? node->GetComponent<Switch>() : nullptr;
    if (!s)
        Log::Error("Panel_Set: the switch {0} is missing", name);
    // Null after a logged error; callers test the pointer, so a missing switch disables only its
    // own setting.
    return s;
}
} // namespace

CommonRecord* Panel_Set::Record()
{
    // Looked up anew on each call, because the game manager or its user data may not exist yet.
    // Callers must accept null: a click then still moves the switch, but nothing is stored.
    UserData* data = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    return data ? &data->GetCommonRecord() : nullptr;
}

void Panel_Set::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

void Panel_Set::OnInit()
{
    Toggle_Miusc = FindSwitch(GetNode(), "Toggle_Miusc");
    Toggle_Sound = FindSwitch(GetNode(), "Toggle_Sound");
    Toggle_ColourBlind = FindSwitch(GetNode(), "Toggle_ColourBlind");
    // From the record only here; afterwards only clicks move the switches.
    if (CommonRecord* record = Record())
    {
        if (Toggle_Miusc)
            Toggle_Miusc->InitSwitch(record->Miusc());
        if (Toggle_Sound)
            Toggle_Sound->InitSwitch(record->Sound());
        if (Toggle_ColourBlind)
            Toggle_ColourBlind->InitSwitch(record->ColourBlind());
    }
}

void Panel_Set::OnBeforeShow(const WindowData&)
{
    // A tween left from an earlier show would fight the reset to zero, from which OnShow starts
    // growing the window.
    TweenService::Kill(GetNode());
    GetNode()->SetLocalScale({0, 0, 1});
}

void Panel_Set::OnShow(const WindowData&)
{
    TweenService::Scale(GetNode(), 1.0f, kGrowSeconds);
}

void Panel_Set::OnHide(const WindowData&)
{
    // Hiding may come within the 0.3 seconds of growth, so the tween is stopped before the scale
    // is reset.
    TweenService::Kill(GetNode());
    GetNode()->SetLocalScale({0, 0, 1});
}

void Panel_Set::OnClickCollider(Node* node)
{
    const std::string& name = node->Name();
    CommonRecord* record = Record();
    if (name == "Close")
    {
        Hide(true);
        WindowSound::PlaySound("button");
    }
    else if (name == "miusc_btn" && Toggle_Miusc)
    {
        const bool on = Toggle_Miusc->ClickSwitch();
        // The new flag is stored before the music is started or stopped, so the record already
        // agrees with the switch when playback changes.
        if (record)
            record->Miusc(on);
        if (on)
            WindowSound::PlayMiusc("background_map");
        else
            WindowSound::StopMiusc();
        WindowSound::PlaySound("button");
    }
    else if (name == "sound_btn" && Toggle_Sound)
    {
        // The flag changes first, so the click that turns sound off is silent.
        const bool on = Toggle_Sound->ClickSwitch();
        if (record)
            record->Sound(on);
        WindowSound::PlaySound("button");
    }
    else if (name == "colourblind_btn" && Toggle_ColourBlind)
    {
        const bool on = Toggle_ColourBlind->ClickSwitch();
        if (record)
            record->ColourBlind(on);
        WindowSound::PlaySound("button");
    }
}

void Panel_Set::OnAndroidBackDown()
{
    PressButton({"Close"});
}
