#pragma once
// The colour-blind mode's glyphs: one small shape per colour number, drawn on its colour button
// and on the highlighted tiles of that number, so that no choice rests on hue alone. Each is a
// dark shape with a light rim, like the tiles' digits, so it reads on any colour.
#include "tools/artgen/SpriteArt.h"

#include <string>
#include <vector>

class GlyphArt
{
public:
    // Numbers 1 to kCount have a glyph.
    static constexpr int kCount = 12;
    // The shape's cells; the sprite adds a one-pixel rim on every side.
    static constexpr int kSize = 11;

    // The sprite of a number's glyph: "glyph_1" ... "glyph_12".
    static std::string SpriteName(int number) { return "glyph_" + std::to_string(number); }
    // Whether the shape of the number covers the cell (x, y), 0 <= x, y < kSize.
    static bool Ink(int number, int x, int y);
    // Every glyph, centred on its pivot.
    static std::vector<SpriteArt> Build();
};
