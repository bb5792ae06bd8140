#pragma once
// Facade over the loading effect: the loading window shows and hides itself and calls back
// when its animation is done.
#include <functional>

// What the loading window offers the facade.
class LoadingEffect
{
public:
    virtual ~LoadingEffect() = default;
    virtual void PlayShow(std::function<void()> onFinish) = 0;
    virtual void PlayHide(std::function<void()> onFinish) = 0;
};

class TransitionMgr
{
public:
    using Callback = std::function<void()>;

    // Shows the loading window and holds it. The window system supplies it through
    // SetLoadingWindowFactory; without one the effect is instant.
    static void Init();
    static void ShowLoadEff(Callback onFinish = nullptr);
    static void HideLoadEff(Callback onFinish = nullptr);

    static void SetLoadingWindowFactory(std::function<LoadingEffect*()> factory);
    static LoadingEffect* PanelLoad() { return m_PanelLoad; }

private:
    static inline LoadingEffect* m_PanelLoad = nullptr;
};
