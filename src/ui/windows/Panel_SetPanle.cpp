/*
 * Answers a click on SetBtn by opening the settings window Panel_Set with the button sound, and
 * ignores clicks on other nodes; OnInit applies the tall-screen margins to its layer.
 */
#include "ui/windows/Panel_SetPanle.h"

#include "engine/core/Node.h"
#include "engine/ui/UILayer.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Set.h"
#include "ui/windows/WindowSound.h"

void Panel_SetPanle::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Fixed;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_SetPanle::OnInit()
{
    OpeniPhoneX(GetNode()->GetComponent<UILayer>());
}

void Panel_SetPanle::OnClickCollider(Node* node)
{
    if (node->Name() != "SetBtn")
        return;
    UIManager::Instance()->ShowWindow<Panel_Set>();
    WindowSound::PlaySound("button");
}
