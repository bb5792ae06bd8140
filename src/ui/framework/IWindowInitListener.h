#pragma once
// A component under a window that wants one call once the window is initialised.
class BaseWindow;
class IWindowInitListener
{
public:
    virtual ~IWindowInitListener() = default;
    virtual void OnWindowInit(BaseWindow& window) = 0;
};
