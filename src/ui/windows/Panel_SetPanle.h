#pragma once
// The strip shown with the map panel's pack list that holds the settings button.
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

class Panel_SetPanle : public ComponentOf<Panel_SetPanle, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Common/Panel_SetPanle"};

    void OnInitProperty(UIWindowProperty& property) override;
    // The button sits in the HUD's top row, so it keeps the same tall-screen margins.
    void OnInit() override;
    void OnClickCollider(Node* node) override;
};
