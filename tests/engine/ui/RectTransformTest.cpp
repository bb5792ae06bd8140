#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectRect(const std::array<Vec3, 4>& corners, float x0, float y0, float x1, float y1)
{
    EXPECT_NEAR(corners[0].x, x0, 1e-3);
    EXPECT_NEAR(corners[0].y, y0, 1e-3);
    EXPECT_NEAR(corners[2].x, x1, 1e-3);
    EXPECT_NEAR(corners[2].y, y1, 1e-3);
}
} // namespace

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightInLogSpace)
{
    struct Case
    {
        int w, h;
        float match;
        float expected;
    } cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},
        {1080, 2340, 0, 1},
        {1080, 2340, 1, 2340.0f / 1920},
        {1536, 2048, 1, 2048.0f / 1920},
        // Half way between fitting 2x the width and 0.5x the height is 1.
        {2160, 960, 0.5f, 1},
    };
    CanvasScaler scaler;
    for (const Case& c : cases)
    {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.w, c.h), c.expected, 1e-4)
            << c.w << "x" << c.h << " match " << c.match;
    }
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler.ScaleFactor(1536, 2048), 2048.0f / 1920, 1e-4);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    EXPECT_EQ(scaler.ScaleFactor(100, 100), 3);
}

TEST_F(UIFixture, AnchorsAndPivotsFollowTheScreenAtTwoSizes)
{
    Node* root = MakeRoot();
    // Stretched panel with 100-unit insets, a top-right badge and a bottom-centre bar.
    RectTransform* panel = MakeRect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200});
    RectTransform* badge = MakeRect(panel->GetNode(), "Badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40});
    RectTransform* bar = MakeRect(root, "Bar", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {600, 100});

    render.Build(1080, 1920);
    ExpectRect(panel->WorldCorners(), 100, 100, 980, 1820);
    ExpectRect(badge->WorldCorners(), 890, 1770, 970, 1810);
    ExpectRect(bar->WorldCorners(), 240, 50, 840, 150);

    // Half the pixels: the scaler halves everything, anchors keep their places.
    render.Build(540, 960);
    ExpectRect(panel->WorldCorners(), 50, 50, 490, 910);
    ExpectRect(badge->WorldCorners(), 445, 885, 485, 905);
    ExpectRect(bar->WorldCorners(), 120, 25, 420, 75);

    // A taller screen at the same width: the stretched panel grows, the badge stays in its corner.
    render.Build(1080, 2340);
    ExpectRect(panel->WorldCorners(), 100, 100, 980, 2240);
    ExpectRect(badge->WorldCorners(), 890, 2190, 970, 2230);
    EXPECT_EQ(badge->AnchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(UIFixture, NodeMovesAndAnchoredPositionsAreTheSameThing)
{
    Node* root = MakeRoot();
    RectTransform* rt = MakeRect(root, "Button", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 300}, {100, 100});
    render.Build(1080, 1920);
    const Vec3 local = rt->GetNode()->LocalPosition();
    rt->GetNode()->SetLocalPosition(local + Vec3{25, 0, 0});
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{225, 300}));
    rt->SetAnchoredPosition({-280, 300});
    EXPECT_NEAR(rt->GetNode()->LocalPosition().x, local.x - 480, 1e-3);

    // Insets move the edges and keep the other edges.
    RectTransform* stretched = MakeRect(root, "Safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretched->SetOffsetMin(stretched->OffsetMin() + Vec2{0, 44});
    stretched->SetOffsetMax(stretched->OffsetMax() - Vec2{0, 44});
    render.Build(1080, 1920);
    ExpectRect(stretched->WorldCorners(), 0, 44, 1080, 1876);
}
