#pragma once
// Our 5 x 7 pixel font: digits, capital letters (small letters draw as capitals) and a few signs.
#include "engine/image/Image.h"

#include <string>

class PixelFont
{
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // True where the glyph of `ch` has ink; unknown characters draw as a box.
    static bool Ink(char ch, int x, int y);
    // Draws `text` with its top-left at (x, y), each font pixel as a scale x scale square,
    // one font pixel between glyphs.
    static void Draw(Image& target, int x, int y, const std::string& text, Rgba8 color, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1);
};
