/*
 * Opens Panel_Pop through the window manager and passes it the tip type and the callback. When
 * ShowWindow gives no panel, the request is dropped and the callback is not called from here.
 */
#include "ui/windows/TipMgr.h"

#include "telemetry/StatisticsHelper.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Pop.h"

void TipMgr::ShowTip(CommonTipType type, Answer callBack)
{
    if (Panel_Pop* pop = UIManager::Instance()->ShowWindow<Panel_Pop>())
        pop->ShowTip(type, std::move(callBack));
}

void TipMgr::ShowTip(CommonTipType type, const PopInfo& info, Answer callBack)
{
    if (Panel_Pop* pop = UIManager::Instance()->ShowWindow<Panel_Pop>())
    {
        // Stored before ShowTip so that the number is already in place when the panel is chosen.
        pop->mPopInfo = info;
        pop->ShowTip(type, std::move(callBack));
    }
}

void TipMgr::ShowNoVideo()
{
    ShowTip(CommonTipType::NoVideo, [](bool) { StatisticsHelper::Close_VideoUnAvailablePop(); });
}

void TipMgr::Hide()
{
    UIManager::Instance()->HideWindow<Panel_Pop>();
}
