/*
 * Checks that the glyphs for colour numbers are present, readable and hard to mistake for one
 * another. One test looks them up in the finished atlases by ColourGlyphs::SpriteName, which ties
 * the game's names to the generator's art. The other compares the bare shapes cell by cell through
 * GlyphArt::Ink, whose numbers start at 1.
 */
#include "tools/artgen/GlyphArt.h"

#include "painting/ColourGlyphs.h"
#include "tools/artgen/ArtSet.h"
#include "tools/artgen/GroundArt.h"

#include <gtest/gtest.h>

#include <algorithm>

static_assert(GlyphArt::kCount == ColourGlyphs::kCount, "the game shows the glyphs the build draws");

namespace
{
// Cells where the two shapes differ.
int Difference(int a, int b)
{
    int cells = 0;
    for (int y = 0; y < GlyphArt::kSize; ++y)
        for (int x = 0; x < GlyphArt::kSize; ++x)
            cells += GlyphArt::Ink(a, x, y) != GlyphArt::Ink(b, x, y);
    return cells;
}
} // namespace

TEST(GlyphArt, EveryNumberOfALayerHasItsOwnShapeInBothAtlases)
{
    const std::vector<Atlas> atlases =
        ArtSet::Build(Palette::Load(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json"));
    for (const char* path : {"MapAtlas/Tile", "UIAtlas/UI"})
    {
        const auto atlas =
            std::find_if(atlases.begin(), atlases.end(), [&](const Atlas& a) { return a.Path() == path; });
        // Has to stop the test here, since the loop below would read through end().
        ASSERT_NE(atlas, atlases.end()) << path;
        for (int number = 1; number <= 12; ++number)
        {
            const SpriteArt* glyph = atlas->Find(ColourGlyphs::SpriteName(number));
            ASSERT_NE(glyph, nullptr) << path << " " << number;
            EXPECT_EQ(glyph->image.Width(), 13);
            EXPECT_EQ(glyph->image.Height(), 13);
        }
    }
    EXPECT_EQ(ColourGlyphs::SpriteName(13), "");
    // Dark ink inside a white rim, like the digits: the shape reads on any colour.
    const SpriteArt triangle = GlyphArt::Build()[2];
    // The picture is 13 x 13, so (6, 6) is its centre, (6, 0) the middle of the top rim and (0, 0)
    // a clear corner.
    EXPECT_EQ(triangle.image.At(6, 6), GroundArt::kDigitInk);
    EXPECT_EQ(triangle.image.At(6, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(triangle.image.At(0, 0).a, 0);
}

TEST(GlyphArt, ShapesDifferInManyCellsNotJustAFew)
{
    for (int a = 1; a <= GlyphArt::kCount; ++a)
    {
        int ink = 0;
        for (int y = 0; y < GlyphArt::kSize; ++y)
            for (int x = 0; x < GlyphArt::kSize; ++x)
                ink += GlyphArt::Ink(a, x, y);
        EXPECT_GE(ink, 18) << "glyph " << a << " is too faint to read";
        // Starting at a + 1 compares each pair once and never a glyph with itself, which would
        // differ in 0 cells.
        for (int b = a + 1; b <= GlyphArt::kCount; ++b)
            EXPECT_GE(Difference(a, b), 20) << "glyphs " << a << " and " << b;
    }
}
