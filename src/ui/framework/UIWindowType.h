#pragma once
// Window layers. Each type has its own root under the UI root, and its value is the lowest draw
// order a window of that type may get.
#include <cstdint>
#include <string>

enum class UIWindowType : int32_t
{
    Bottom = 2,
    Fixed = 10,
    Normal = 100,
    Normal2 = 200,
    Popup = 300,
    Popup2 = 400,
    Top = 600,
    Top2 = 800,
};

inline constexpr UIWindowType kAllWindowTypes[] = {
    UIWindowType::Bottom, UIWindowType::Fixed,  UIWindowType::Normal, UIWindowType::Normal2,
    UIWindowType::Popup,  UIWindowType::Popup2, UIWindowType::Top,    UIWindowType::Top2};

inline const char* UIWindowTypeName(UIWindowType type)
{
    switch (type)
    {
    case UIWindowType::Bottom:
        return "Bottom";
    case UIWindowType::Fixed:
        return "Fixed";
    case UIWindowType::Normal:
        return "Normal";
    case UIWindowType::Normal2:
        return "Normal2";
    case UIWindowType::Popup:
        return "Popup";
    case UIWindowType::Popup2:
        return "Popup2";
    case UIWindowType::Top:
        return "Top";
    case UIWindowType::Top2:
        return "Top2";
    }
    return "Normal";
}
