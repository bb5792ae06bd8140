#pragma once
// What lies behind a window: nothing, a transparent full-screen catcher of taps, or a black one
// with the window's mask alpha.
enum class UIWindowBgMaskMode
{
    None = 0,
    Normal = 1,
    Black = 2,
};
