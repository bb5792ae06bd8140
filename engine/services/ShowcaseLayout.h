#pragma once
// Where the parts of the showcase advert sit on a screen of a given size, and the quads that
// draw them. Screen pixels, origin bottom-left, as the draw list and the pointer use.
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

#include <memory>

class ShowcaseLayout
{
public:
    static ShowcaseLayout For(int width, int height);

    ScreenRect screen;
    ScreenRect picture;
    ScreenRect countdownBar;
    // Skip while the countdown runs, close afterwards.
    ScreenRect cornerButton;
    ScreenRect digits;
    ScreenRect banner;

    // The picture fitted inside `frame` with its proportions kept.
    static void AddPicture(DrawList& list, int layer, const Sprite& sprite, ScreenRect frame,
                           float alpha = 1);
    static void AddRect(DrawList& list, int layer, ScreenRect rect, Color color);
    // A bar of `thickness` from `from` to `to`.
    static void AddBar(DrawList& list, int layer, Vec2 from, Vec2 to, float thickness, Color color);
    // A whole number drawn with seven-segment digits inside `box`.
    static void AddNumber(DrawList& list, int layer, int value, ScreenRect box, Color color);
    // The skip mark (two chevrons) or the close mark (a cross) inside the corner button.
    static void AddSkipMark(DrawList& list, int layer, ScreenRect button, Color color);
    static void AddCloseMark(DrawList& list, int layer, ScreenRect button, Color color);
};
