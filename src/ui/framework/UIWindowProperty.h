#pragma once
// How a window is layered and masked; each window fills its own in OnInitProperty.
#include "ui/framework/UIWindowBgMaskMode.h"
#include "ui/framework/UIWindowType.h"

struct UIWindowProperty
{
    UIWindowType windowType = UIWindowType::Normal;
    UIWindowBgMaskMode bgMaskMode = UIWindowBgMaskMode::None;
    float bgMaskAlpha = 0.6f;
    bool dontDestroy = false;
};
