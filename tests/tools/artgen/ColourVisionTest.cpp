/*
 * Pins the colour vision simulation to fixed numbers, then checks that it tells the deficiencies
 * apart on one red and one green. Simulate takes gamma-encoded 8-bit colours and returns linear
 * light; DeltaE measures how far apart two colours look under one deficiency.
 */
#include "tools/artgen/ColourVision.h"

#include <gtest/gtest.h>

TEST(ColourVision, SimulationsUseTheFullSeverityMatricesInLinearLight)
{
    // Pure primaries pick out one column of each matrix; negative results clamp to 0.
    const LinearRgb red = ColourVision::Simulate(Deficiency::Protanopia, {255, 0, 0, 255});
    EXPECT_NEAR(red.r, 0.152286, 1e-6);
    EXPECT_NEAR(red.g, 0.114503, 1e-6);
    EXPECT_EQ(red.b, 0.0);
    const LinearRgb green = ColourVision::Simulate(Deficiency::Deuteranopia, {0, 255, 0, 255});
    EXPECT_NEAR(green.r, 0.860646, 1e-6);
    EXPECT_NEAR(green.b, 0.042940, 1e-6);
    const LinearRgb blue = ColourVision::Simulate(Deficiency::Tritanopia, {0, 0, 255, 255});
    EXPECT_EQ(blue.r, 0.0);
    EXPECT_NEAR(blue.g, 0.147602, 1e-6);
    EXPECT_NEAR(blue.b, 0.303900, 1e-6);
    // Mid grey is gamma-decoded first (0.2140 linear); greys keep their lightness.
    const LinearRgb grey = ColourVision::Simulate(Deficiency::Deuteranopia, {128, 128, 128, 255});
    // 128 / 255 is 0.50196, which decodes to about 0.21586, and the simulation leaves that value
    // as it is.
    EXPECT_NEAR(grey.r, 0.2158605, 1e-4);
    EXPECT_NEAR(ColourVision::DeltaE(Deficiency::Tritanopia, {128, 128, 128, 255}, {128, 128, 128, 255}), 0.0,
                1e-9);
}

TEST(ColourVision, ARedAndAGreenMergeForDeuteranopesOnly)
{
    const Rgba8 red{200, 60, 40, 255};
    const Rgba8 green{100, 130, 20, 255};
    EXPECT_LT(ColourVision::DeltaE(Deficiency::Deuteranopia, red, green), 2.0);
    EXPECT_GT(ColourVision::DeltaE(Deficiency::Protanopia, red, green), 20.0);
    EXPECT_GT(ColourVision::DeltaE(Deficiency::Tritanopia, red, green), 80.0);
    // Without a simulation the pair is far apart, so the merge above comes from the deficiency and
    // not from similar colours.
    EXPECT_GT(Palette::DeltaE(red, green), 40.0);
}
