#pragma once
// A window that animates its own entrance and exit; the last step of a show or an animated hide
// waits for onComplete.
#include <any>
#include <functional>

class IWindowAnimation
{
public:
    virtual ~IWindowAnimation() = default;
    virtual void EnterAnimation(const std::any& showData, std::function<void()> onComplete) = 0;
    virtual void ExitAnimation(const std::any& hideData, std::function<void()> onComplete) = 0;
};
