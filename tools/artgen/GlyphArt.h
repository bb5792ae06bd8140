#pragma once
// The colour-blind mode's glyphs: one small shape per colour number, drawn on its colour button
// and on the highlighted tiles of that number, so that no choice rests on hue alone.
#include <string>

class GlyphArt
{
public:
    // Numbers 1 to kCount have a glyph.
    static constexpr int kCount = 12;

    // The sprite of a number's glyph: "glyph_1" ... "glyph_12".
    static std::string SpriteName(int number) { return "glyph_" + std::to_string(number); }
};
