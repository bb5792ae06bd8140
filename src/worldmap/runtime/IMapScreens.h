#pragma once
// The windows the world map switches between when a pack or a level opens. The window layer
// implements it; the world map sits below the windows and reaches them only through it.
class IMapScreens
{
public:
    virtual ~IMapScreens() = default;

    // The map panel's list of packs opens or closes.
    virtual void ShowMapList(bool show) = 0;
    virtual void ShowMapPanel() = 0;
    // Hidden with its animation.
    virtual void HideMapPanel() = 0;
    // The pack-finished celebration, when the level just painted completed its pack.
    virtual void CheckPlayFinishedEff() = 0;
    // The HUD's bottom bar.
    virtual void ShowBottom(bool show) = 0;
    virtual void ShowGamePlay() = 0;
    // Hidden with its own animation.
    virtual void HideGamePlay() = 0;
};
