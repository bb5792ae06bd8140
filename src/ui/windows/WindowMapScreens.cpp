/*
 * Forwards the map's requests to Panel_Map, Panel_Fixed and Panel_GamePlay through the window
 * manager. Whole panels are shown and hidden with ShowWindow and HideWindow, while requests to
 * change something inside a panel look it up with GetWindow. No panel pointer is kept between
 * calls.
 */
#include "ui/windows/WindowMapScreens.h"

#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/Panel_Map.h"

void WindowMapScreens::ShowMapList(bool show)
{
    // With no panel to be had the request is dropped; it is not remembered for a panel that opens
    // later.
    if (Panel_Map* map = UIManager::Instance()->GetWindow<Panel_Map>(false, false))
        map->ShowMapList(show);
}

void WindowMapScreens::ShowMapPanel()
{
    UIManager::Instance()->ShowWindow<Panel_Map>();
}

void WindowMapScreens::HideMapPanel()
{
    UIManager::Instance()->HideWindow<Panel_Map>(true);
}

void WindowMapScreens::CheckPlayFinishedEff()
{
    if (Panel_Map* map = UIManager::Instance()->GetWindow<Panel_Map>(false, false))
        map->CheckPlayFinishedEff();
}

void WindowMapScreens::ShowBottom(bool show)
{
    if (Panel_Fixed* hud = UIManager::Instance()->GetWindow<Panel_Fixed>(false, false))
        hud->ShowBottom(show);
}

void WindowMapScreens::ShowGamePlay()
{
    UIManager::Instance()->ShowWindow<Panel_GamePlay>();
}

void WindowMapScreens::HideGamePlay()
{
    UIManager::Instance()->HideWindow<Panel_GamePlay>(true);
}
