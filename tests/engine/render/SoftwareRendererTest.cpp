#include "engine/render/SoftwareRenderer.h"
#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBack{0, 0, 0, 255};

// A 64 x 32 screen showing 16 x 8 world units: 4 pixels per unit.
class SoftwareRendererTest : public EngineFixture
{
protected:
    SoftwareRendererTest()
    {
        Node* cameraNode = engine.GetScene().CreateNode("Camera");
        camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->orthographicSize = 4;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    const Image& Render()
    {
        RenderSystem system;
        system.Build(64, 32);
        renderer.Render(system.GetDrawList());
        return renderer.Target();
    }
    Node* NewNode() { return engine.GetScene().CreateNode("sprite"); }

    Camera* camera = nullptr;
    SoftwareRenderer renderer;
};

// Two columns: red on the left, blue on the right.
std::shared_ptr<const Texture> TwoColumnPage()
{
    Image image(2, 1);
    image.Set(0, 0, kRed);
    image.Set(1, 0, kBlue);
    return std::make_shared<const Texture>(std::move(image));
}
} // namespace

TEST_F(SoftwareRendererTest, SpritesLandOnTheirPixelsScaledNearestAndInOrder)
{
    // 2 x 1 texels at 1 texel per unit: 8 x 4 pixels, pivot bottom-left at the screen centre.
    AddSprite(NewNode(), WholeSprite(TwoColumnPage(), 1, {0, 0}), 0, {0, 0, 0});
    // A white square over the right half, drawn later by its higher order, at half opacity.
    auto* over =
        AddSprite(NewNode(), WholeSprite(SolidPage(1, 1, {255, 255, 255, 255}), 1, {0, 0}), 5, {1, 0, 0});
    over->color = {1, 1, 1, 0.5f};
    const Image& image = Render();
    ASSERT_EQ(image.Width(), 64);
    ASSERT_EQ(image.Height(), 32);
    // World (0, 0) is pixel column 32, and world y 0 is the row boundary at 16 (rows go down).
    EXPECT_EQ(image.At(32, 15), kRed);
    EXPECT_EQ(image.At(35, 12), kRed);
    EXPECT_EQ(image.At(36, 15), (Rgba8{128, 128, 255, 255}));
    EXPECT_EQ(image.At(39, 12), (Rgba8{128, 128, 255, 255}));
    EXPECT_EQ(image.At(31, 15), kBack);
    EXPECT_EQ(image.At(40, 15), kBack);
    EXPECT_EQ(image.At(32, 16), kBack);
    EXPECT_EQ(image.At(32, 11), kBack);
}

TEST_F(SoftwareRendererTest, FlipMirrorsAroundThePivotAndNeighboursShareEdgesExactly)
{
    auto* flipped = AddSprite(NewNode(), WholeSprite(TwoColumnPage(), 1, {0, 0}), 0, {0, 0, 0});
    flipped->flipX = true;
    // Two quads that meet at world x = 2 must cover every pixel once: half-transparent reveals overlaps.
    auto* a =
        AddSprite(NewNode(), WholeSprite(SolidPage(1, 1, {255, 255, 255, 255}), 1, {0, 0}), 1, {1, -3, 0});
    auto* b =
        AddSprite(NewNode(), WholeSprite(SolidPage(1, 1, {255, 255, 255, 255}), 1, {0, 0}), 1, {2, -3, 0});
    a->color = b->color = {1, 1, 1, 0.5f};
    const Image& image = Render();
    // Mirrored to the left of the pivot and read backwards: blue at x -2..-1, red at -1..0.
    EXPECT_EQ(image.At(27, 15), kBlue);
    EXPECT_EQ(image.At(31, 15), kRed);
    EXPECT_EQ(image.At(32, 15), kBack);
    for (int x = 35; x < 45; ++x)
        EXPECT_EQ(image.At(x, 26), (x >= 36 && x < 44 ? Rgba8{128, 128, 128, 255} : kBack)) << x;
}

TEST_F(SoftwareRendererTest, GreyMaterialDrawsTheGreyPageOnlyForAClearColour)
{
    auto grey = std::make_shared<const Material>("Grey", Material::Shading::Grey);
    auto page = SolidPage(1, 1, kRed);
    auto* clear = AddSprite(NewNode(), WholeSprite(page, 1, {0, 0}), 0, {-4, 0, 0});
    clear->sharedMaterial = grey;
    clear->color = Color::Clear();
    auto* white = AddSprite(NewNode(), WholeSprite(page, 1, {0, 0}), 0, {0, 0, 0});
    white->sharedMaterial = grey;
    auto* plain = AddSprite(NewNode(), WholeSprite(page, 1, {0, 0}), 0, {4, 0, 0});
    plain->color = Color::Clear();
    const Image& image = Render();
    const Rgba8 expected = Texture::MakeGrey(page->Pixels()).At(0, 0);
    EXPECT_EQ(image.At(17, 14), expected);
    EXPECT_EQ(image.At(33, 14), kRed);
    EXPECT_EQ(image.At(49, 14), kBack);
    EXPECT_EQ(page->GreyCopy().get(), page->GreyCopy().get());
}

TEST(Texture, GreyKeepsAlphaAndOrderOfLightnessLiftedTowardLightGrey)
{
    Image source(4, 1);
    source.Set(0, 0, {0, 0, 0, 255});
    source.Set(1, 0, {255, 255, 255, 255});
    source.Set(2, 0, {0, 200, 0, 100});
    source.Set(3, 0, {0, 0, 200, 255});
    const Image grey = Texture::MakeGrey(source);
    for (int x = 0; x < 4; ++x)
    {
        const Rgba8 c = grey.At(x, 0);
        EXPECT_TRUE(c.r == c.g && c.g == c.b) << x;
        EXPECT_EQ(c.a, source.At(x, 0).a);
    }
    // Black is lifted well above black, white stays below white, green reads lighter than blue.
    EXPECT_GT(grey.At(0, 0).r, 80);
    EXPECT_LT(grey.At(1, 0).r, 255);
    EXPECT_GT(grey.At(1, 0).r, 220);
    EXPECT_GT(grey.At(2, 0).r, grey.At(3, 0).r);
}

TEST(SoftwareRenderer, ClipRectsAreInBottomLeftScreenPixels)
{
    DrawList list;
    list.Begin(20, 10, {0, 0, 0, 1});
    DrawQuad q;
    q.position = {Vec2{0, 0}, Vec2{20, 0}, Vec2{20, 10}, Vec2{0, 10}};
    q.color = {1, 1, 1, 1};
    q.clipped = true;
    q.clip = {10, 1, 4, 3}; // columns 10..13, rows 6..8 counted from the top
    list.AddUI(0, q);
    list.Finish();
    SoftwareRenderer renderer;
    renderer.Render(list);
    const Image& image = renderer.Target();
    int lit = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            lit += image.At(x, y).r == 255;
    EXPECT_EQ(lit, 12);
    EXPECT_EQ(image.At(10, 6).r, 255);
    EXPECT_EQ(image.At(13, 8).r, 255);
    EXPECT_EQ(image.At(14, 8).r, 0);
    EXPECT_EQ(image.At(10, 9).r, 0);
}
