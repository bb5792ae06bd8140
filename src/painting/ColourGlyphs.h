#pragma once
// The colour-blind mode's glyphs: the build draws one shape per colour number into the shared
// tile atlas and the interface atlas, under these names.
#include <string>

namespace ColourGlyphs
{
// Numbers 1 to kCount have a glyph: every number a layer can have.
constexpr int kCount = 12;

// "glyph_1" ... "glyph_12"; empty for a number without a glyph.
inline std::string SpriteName(int number)
{
    return number >= 1 && number <= kCount ? "glyph_" + std::to_string(number) : std::string();
}
} // namespace ColourGlyphs
