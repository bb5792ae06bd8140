#pragma once
// The world map's way to the windows: the map panel, the HUD's menu button and the gameplay
// panel, shown and hidden through the window manager. Hand one to MapMgr::SetScreens at boot.
#include "worldmap/runtime/IMapScreens.h"

class WindowMapScreens final : public IMapScreens
{
public:
    void ShowMapList(bool show) override;
    void ShowMapPanel() override;
    void HideMapPanel() override;
    void CheckPlayFinishedEff() override;
    void ShowBottom(bool show) override;
    void ShowGamePlay() override;
    void HideGamePlay() override;
};
