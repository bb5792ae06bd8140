/*
 * Checks pixel access at and past the edges of small images, alpha blending of one image onto
 * another, and enlargement by whole factors.
 */
#include "engine/image/Image.h"

#include <gtest/gtest.h>

TEST(Image, CheckedAccessIgnoresPixelsOutside)
{
    Image img(3, 2);
    img.Set(-1, 0, {1, 2, 3, 4});
    img.Set(3, 1, {1, 2, 3, 4});
    img.Set(2, 1, {9, 8, 7, 255});
    EXPECT_EQ(img.Get(2, 1), (Rgba8{9, 8, 7, 255}));
    EXPECT_EQ(img.Get(5, 5), Rgba8::Clear());
    EXPECT_EQ(img.Get(0, 0), Rgba8::Clear());
}

TEST(Image, DrawBlendsStraightAlphaAndSkipsClearPixels)
{
    Image under(2, 1);
    under.Fill({0, 0, 200, 255});
    under.At(1, 0) = Rgba8::Clear();
    Image over(2, 1);
    over.Fill({200, 100, 0, 128});
    // With alpha 128, red is 200 * 128 / 255, about 100, green 100 * 128 / 255, about 50, and blue
    // keeps 200 * 127 / 255, about 100.
    under.Draw(over, 0, 0);
    // Half over opaque blue mixes; over a clear pixel the source is kept as it is.
    EXPECT_EQ(under.At(0, 0), (Rgba8{100, 50, 100, 255}));
    EXPECT_EQ(under.At(1, 0), (Rgba8{200, 100, 0, 128}));

    Image clear(2, 1);
    under.Draw(clear, 0, 0);
    EXPECT_EQ(under.At(0, 0), (Rgba8{100, 50, 100, 255}));
}

TEST(Image, ScaledRepeatsEachPixel)
{
    Image img(2, 1);
    img.At(0, 0) = {255, 0, 0, 255};
    img.At(1, 0) = {0, 255, 0, 255};
    const Image big = img.Scaled(3);
    ASSERT_EQ(big.Width(), 6);
    ASSERT_EQ(big.Height(), 3);
    // Column 2 is the last that comes from source column 0 (2 / 3 = 0), and column 3 the first
    // from source column 1.
    EXPECT_EQ(big.At(2, 2), img.At(0, 0));
    EXPECT_EQ(big.At(3, 0), img.At(1, 0));
}
