#pragma once
// The settings window: music, sound and colour-blind switches over the player's common record
// (the window keeps no copy of the flags), and the feedback button.
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

class CommonRecord;
class Switch;

class Panel_Set : public ComponentOf<Panel_Set, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Pop/Panel_Set"};
    static constexpr float kGrowSeconds = 0.3f;

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const WindowData& showData) override;
    void OnShow(const WindowData& showData) override;
    void OnHide(const WindowData& hideData) override;
    void OnClickCollider(Node* node) override;
    // The back key: the close button.
    void OnAndroidBackDown() override;

    Switch* Toggle_Miusc = nullptr;
    Switch* Toggle_Sound = nullptr;
    Switch* Toggle_ColourBlind = nullptr;

private:
    // The player's settings; none before the level manager has loaded the records.
    static CommonRecord* Record();
};
