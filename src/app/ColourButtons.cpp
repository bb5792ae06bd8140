/*
 * Clicks the unfinished buttons with the given number on the gameplay panel, and does nothing
 * without a UI manager or panel.
 */
#include "app/ColourButtons.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/UIColorBtn.h"

#include <vector>

void TapColourButton(int number)
{
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    auto* panel = ui ? ui->GetWindow<Panel_GamePlay>() : nullptr;
    // The conditional yields a copy of the list, so a click that changes the panel's list cannot
    // upset the loop.
    for (UIColorBtn* button : panel ? panel->m_UIColorBtns : std::vector<UIColorBtn*>{})
        if (button->number == number && !button->isFnished)
            if (Button* tap = button->GetNode()->GetComponent<Button>())
                tap->Click();
}
