#include "tools/artgen/DecorCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

// A lamp's glow lies on the empty pixels round the lamp, translucent and without an outline of
// its own; the lamp and its outline stay as drawn.
TEST(DecorCanvas, AGlowLiesTranslucentRoundTheDrawingAndLeavesItAndItsOutlineAlone)
{
    const Rgba8 lamp{250, 200, 100, 255}, light{255, 198, 100, 80};
    DecorCanvas canvas;
    canvas.Paint().Rect(canvas.X() - 2, canvas.Y() - 20, 4, 4, lamp);
    canvas.Glow(canvas.X(), canvas.Y() - 18, 10, 8, light);
    const Image& image = canvas.Finish("lamp").image;

    int lampPixels = 0, glowPixels = 0, x0 = image.Width(), x1 = 0, y0 = image.Height(), y1 = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y) == lamp)
            {
                ++lampPixels;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_EQ(lampPixels, 16);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            const Rgba8 c = image.At(x, y);
            const bool besideLamp = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
            if (c.a == 255)
                EXPECT_TRUE(besideLamp) << "an opaque pixel away from the lamp at " << x << "," << y;
            else if (c.a != 0)
            {
                EXPECT_EQ(c, light) << x << "," << y;
                ++glowPixels;
            }
        }
    // The ellipse of radii 10 and 8, less the lamp and its ring of outline, and trimmed to it.
    EXPECT_GT(glowPixels, 200);
    EXPECT_EQ(image.Width(), 20);
}
