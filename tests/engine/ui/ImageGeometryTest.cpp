/*
 * Checks the shapes that cut up an image: radial and linear fills in the unit square, and the
 * quads that filled and sliced images put in the draw list. The fill functions are tested directly
 * by area and corners; the drawing tests build a small tree, run render.Build for a 1080 x 1920
 * screen and read back positions and texture coordinates. Positions grow upwards and texture rows
 * grow downwards, which explains the mirrored vertical values in the sliced case.
 */
#include "engine/ui/ImageGeometry.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

namespace
{
float TriangleArea(Vec2 a, Vec2 b, Vec2 c)
{
    // Half the absolute cross product, so either winding gives a positive area.
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

// Area covered by the quads as the renderers split them: (0, 1, 2) and (0, 2, 3).
float Area(const std::vector<UnitQuad>& quads)
{
    float area = 0;
    for (const UnitQuad& q : quads)
        area += TriangleArea(q.corners[0], q.corners[1], q.corners[2]) +
                TriangleArea(q.corners[0], q.corners[2], q.corners[3]);
    return area;
}
} // namespace

TEST(ImageGeometryTest, RadialFillCoversItsShareOfTheSquareFromItsOrigin)
{
    for (float amount : {0.0f, 0.125f, 0.25f, 0.3f, 0.5f, 0.62f, 0.75f, 0.9f, 1.0f})
        for (int origin : {0, 1, 2, 3})
            for (bool clockwise : {true, false})
            {
                // At an eighth the wedge ends at a corner or the middle of an edge: 0.125 is a
                // triangle with legs of 0.5, area 0.125. For 0.3 the area differs from the amount,
                // so it is only required to be positive.
                const auto quads = ImageGeometry::RadialFill(origin, amount, clockwise);
                // The square's area per angle is not uniform, but it is at the eighths.
                if (std::fmod(amount * 8, 1.0f) == 0)
                    EXPECT_NEAR(Area(quads), amount, 1e-5) << amount << " " << origin << " " << clockwise;
                else
                    EXPECT_GT(Area(quads), 0);
            }
    // A quarter from the top, clockwise, is the upper-right quadrant.
    const auto quarter = ImageGeometry::RadialFill(UIImage::Top, 0.25f, true);
    for (const UnitQuad& q : quarter)
        for (Vec2 p : q.corners)
        {
            EXPECT_GE(p.x, 0.5f - 1e-6f);
            EXPECT_GE(p.y, 0.5f - 1e-6f);
        }
    const auto ccw = ImageGeometry::RadialFill(UIImage::Top, 0.25f, false);
    for (const UnitQuad& q : ccw)
        for (Vec2 p : q.corners)
            EXPECT_LE(p.x, 0.5f + 1e-6f);
}

TEST(ImageGeometryTest, LinearFillCutsFromItsOrigin)
{
    const UnitQuad left = ImageGeometry::LinearFill(true, 0, 0.3f);
    EXPECT_EQ(left.corners[0], (Vec2{0, 0}));
    EXPECT_EQ(left.corners[2], (Vec2{0.3f, 1}));
    // Origin 1 fills from the right, so the quad starts at 1 - 0.3 = 0.7.
    const UnitQuad right = ImageGeometry::LinearFill(true, 1, 0.3f);
    EXPECT_NEAR(right.corners[0].x, 0.7f, 1e-6);
    EXPECT_EQ(right.corners[2], (Vec2{1, 1}));
    // An amount of 2 is capped at the full square.
    const UnitQuad up = ImageGeometry::LinearFill(false, 0, 2.0f);
    EXPECT_EQ(up.corners[2], (Vec2{1, 1}));
}

TEST_F(UIFixture, RadialImageDrawsIntoItsRectangleWithSpriteCoordinates)
{
    Node* root = MakeRoot();
    // The box is 200 wide around the screen's middle, 440 to 640, so a half fill from the top
    // keeps 540 to 640.
    UIImage* ring = MakeBox(root, "Ring", {0, 0}, {200, 200});
    Image page(8, 8);
    page.Fill({255, 0, 0, 255});
    ring->sprite = std::make_shared<Sprite>(std::make_shared<const Texture>(std::move(page)),
                                            PixelRect{0, 0, 8, 8}, Vec2{0.5f, 0.5f}, 64);
    ring->type = UIImage::Type::Filled;
    ring->fillOrigin = UIImage::Top;
    ring->fillAmount = 0.5f;
    render.Build(1080, 1920);
    const DrawList& list = render.GetDrawList();
    ASSERT_GT(list.Count(), 0u);
    float minX = 1e9f, maxX = -1e9f;
    for (size_t i = 0; i < list.Count(); ++i)
        for (int k = 0; k < 4; ++k)
        {
            minX = std::min(minX, list.At(i).position[k].x);
            maxX = std::max(maxX, list.At(i).position[k].x);
            EXPECT_GE(list.At(i).uv[k].x, 0);
            EXPECT_LE(list.At(i).uv[k].x, 8);
        }
    // Half a turn clockwise from the top is the right half.
    EXPECT_NEAR(minX, 540, 1e-3);
    EXPECT_NEAR(maxX, 640, 1e-3);
}

TEST_F(UIFixture, SlicedImageKeepsItsBordersAndStretchesTheMiddle)
{
    Node* root = MakeRoot();
    UIImage* panel = MakeBox(root, "Panel", {0, 0}, {200, 100});
    panel->sprite = std::make_shared<Sprite>(std::make_shared<const Texture>(Image(16, 16)),
                                             PixelRect{4, 4, 10, 8}, Vec2{0.5f, 0.5f}, 64);
    panel->type = UIImage::Type::Sliced;
    panel->border = {2, 3, 2, 3};
    panel->spriteScale = 4;
    render.Build(1080, 1920);
    const DrawList& list = render.GetDrawList();
    // Three columns by three rows, counted from the lower left, so index 4 is the centre.
    ASSERT_EQ(list.Count(), 9u);
    // Lower-left corner: 8 x 12 units from the panel's corner, sampling the sprite's 2 x 3 pixels.
    const DrawQuad& corner = list.At(0);
    EXPECT_EQ(corner.position[0], (Vec2{440, 910}));
    EXPECT_EQ(corner.position[2], (Vec2{448, 922}));
    EXPECT_EQ(corner.uv[0], (Vec2{4, 12}));
    EXPECT_EQ(corner.uv[2], (Vec2{6, 9}));
    // The centre stretches over what is left.
    const DrawQuad& centre = list.At(4);
    // The panel covers 440 to 640 and 910 to 1010. Taking 2 * 4 = 8 and 3 * 4 = 12 off each side
    // leaves 448 to 632 and 922 to 998.
    EXPECT_EQ(centre.position[0], (Vec2{448, 922}));
    EXPECT_EQ(centre.position[2], (Vec2{632, 998}));
    EXPECT_EQ(centre.uv[2], (Vec2{12, 7}));

    // Smaller than its borders: they shrink together and the middle vanishes.
    panel->GetNode()->GetComponent<RectTransform>()->SetSizeDelta({8, 12});
    render.Build(1080, 1920);
    EXPECT_EQ(render.GetDrawList().Count(), 4u);
}
