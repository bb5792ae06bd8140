/*
 * Maps the count of finished levels to at most one pop-up and opens its window.
 */
#include "ui/windows/LevelEndPopup.h"

#include "engine/core/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/Panel_Star.h"

LevelEndPopup::Kind LevelEndPopup::For(int32_t finishedLevels)
{
    if (finishedLevels == 2)
        return Kind::Rating;
    if (finishedLevels > 2)
        return Kind::CapacityOffer;
    return Kind::None;
}

void LevelEndPopup::ShowFor(int32_t finishedLevels)
{
    const Kind kind = For(finishedLevels);
    if (kind == Kind::None)
        return;
    UIManager* ui = UIManager::Instance();
    // The request is dropped, not queued: nothing here shows it once the other pop-up closes. A
    // count of 1 never gets this far.
    if (ui->AnyShown(UIWindowType::Popup))
    {
        Log::Info("the pop-up of this level waits for no other: one is already on screen");
        return;
    }
    if (kind == Kind::Rating)
        ui->ShowWindow<Panel_Star>();
    else
        ui->ShowWindow<Panel_Limit>();
}
