#include "tools/artgen/GroundArt.h"
#include "tools/artgen/IsoGeometry.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The diamond's half width at a row, straight from the edge equation.
double HalfWidth(int row)
{
    return 32.0 * (1.0 - std::abs(row + 0.5 - 18.5) / 18.5);
}

bool Opaque(const Image& img, int x, int y)
{
    return img.Get(x, y).a != 0;
}
} // namespace

TEST(GroundArt, UnpaintedDiamondRowsFollowTheEdgeEquation)
{
    const SpriteArt ground = GroundArt::Unpainted("ground");
    ASSERT_EQ(ground.image.Width(), 64);
    ASSERT_EQ(ground.image.Height(), 37);
    EXPECT_DOUBLE_EQ(ground.pivotX, 0.5);
    EXPECT_DOUBLE_EQ(ground.pivotY, 1.0);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(Opaque(ground.image, x, y), std::abs(x + 0.5 - 32) <= HalfWidth(y) + 1e-9)
                << "pixel " << x << "," << y;
    // The pattern: two pixels at the tips, full width in the middle row, steps of about 1.73.
    EXPECT_EQ(IsoGeometry::DiamondRow(0), std::make_pair(31, 32));
    EXPECT_EQ(IsoGeometry::DiamondRow(36), std::make_pair(31, 32));
    EXPECT_EQ(IsoGeometry::DiamondRow(18), std::make_pair(0, 63));
    EXPECT_EQ(IsoGeometry::DiamondRow(9), std::make_pair(16, 47));
    EXPECT_FALSE(IsoGeometry::DiamondRow(37).has_value());
}

TEST(GroundArt, UnpaintedDiamondIsLightSoTintsShowAndItsRingStandsOut)
{
    const SpriteArt ground = GroundArt::Unpainted("ground");
    int ring = 0;
    for (const Rgba8& c : ground.image.Pixels())
        if (c.a != 0)
        {
            EXPECT_EQ(c.a, 255);
            // The ring is darker by design, still light enough for the highlight to tint it.
            const bool onRing = c == GroundArt::kUnpaintedRing;
            ring += onRing;
            EXPECT_GE(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b, onRing ? 170.0 : 200.0);
        }
    EXPECT_GT(ring, 100);
    // It reads on the ground, and both keep away from the digits' ink.
    EXPECT_GE(Palette::DeltaE(GroundArt::kUnpaintedRing, GroundArt::kUnpainted), GroundArt::kMinUnpaintedDeltaE);
    EXPECT_GE(Palette::DeltaE(GroundArt::kUnpaintedRing, GroundArt::kDigitInk), 40.0);
    EXPECT_TRUE(ground.image.Get(32, 18) == GroundArt::kUnpainted);
}

TEST(GroundArt, BlockHasTopAndShadedSidesAroundACentredPivot)
{
    const Rgba8 base{108, 176, 64, 255};
    const SpriteArt block = GroundArt::Block("grass", base);
    ASSERT_EQ(block.image.Width(), 64);
    ASSERT_EQ(block.image.Height(), 74);
    EXPECT_DOUBLE_EQ(block.pivotX, 0.5);
    EXPECT_DOUBLE_EQ(block.pivotY, 0.5);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 64; ++x)
        {
            if (IsoGeometry::InDiamond(x, y))
            {
                ASSERT_EQ(block.image.At(x, y), base) << x << "," << y;
            }
        }
    // Middles of the side faces: 15 % and 30 % darker.
    EXPECT_EQ(block.image.At(16, 45), Darker(base, 0.15));
    EXPECT_EQ(block.image.At(48, 45), Darker(base, 0.30));
    // The outside corners stay clear; the bottom tip is the top tip moved down by 74 - 37.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 73}, {63, 73}, {0, 17}, {63, 56}})
        EXPECT_FALSE(Opaque(block.image, x, y)) << x << "," << y;
    EXPECT_TRUE(Opaque(block.image, 31, 73));
    EXPECT_TRUE(Opaque(block.image, 0, 55));
}

TEST(GroundArt, SceneTilesCoverTheirFootprintOneTallUnitHigh)
{
    for (const auto& [n, m] :
         {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 3}})
    {
        const SpriteArt tile = GroundArt::SceneTile(n, m);
        EXPECT_EQ(tile.name, std::to_string(n) + "x" + std::to_string(m));
        EXPECT_EQ(tile.image.Width(), (n + m) * 32);
        EXPECT_EQ(tile.image.Height(), static_cast<int>(std::ceil((n + m) * 18.5 + 37)));
        EXPECT_DOUBLE_EQ(tile.pivotX, static_cast<double>(m) / (n + m));
        EXPECT_DOUBLE_EQ(tile.pivotY, 1.0);
        // The top corner sits at the pivot, the left and right corners at the sides.
        const int px = m * 32;
        EXPECT_TRUE(Opaque(tile.image, px, 0) || Opaque(tile.image, px - 1, 0)) << tile.name;
        EXPECT_TRUE(Opaque(tile.image, 0, static_cast<int>(m * 18.5) + 5)) << tile.name;
        EXPECT_TRUE(Opaque(tile.image, tile.image.Width() - 1, static_cast<int>(n * 18.5) + 5)) << tile.name;
    }
}

TEST(GroundArt, DigitsAreDarkOnALightRimAndDistinct)
{
    std::vector<Image> seen;
    for (int d = 0; d <= 9; ++d)
    {
        const SpriteArt digit = GroundArt::Digit(d);
        EXPECT_EQ(digit.name, "num" + std::to_string(d));
        EXPECT_DOUBLE_EQ(digit.pivotX, 0.5);
        EXPECT_DOUBLE_EQ(digit.pivotY, 0.5);
        int ink = 0;
        for (const Rgba8& c : digit.image.Pixels())
            ink += c == GroundArt::kDigitInk;
        EXPECT_GT(ink, 15) << d;
        for (const Image& other : seen)
            EXPECT_NE(other, digit.image) << d;
        seen.push_back(digit.image);
    }
}
