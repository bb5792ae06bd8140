#include "TileWorldFixture.h"
#include "engine/image/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/ISOSceneData.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr Rgba8 kGrass{108, 176, 64, 255};
constexpr Rgba8 kUnpainted{250, 248, 243, 255};
constexpr Rgba8 kInk{52, 54, 74, 255};

// A close view of the top corner of a level at two screen pixels per art pixel: painted and
// unpainted ground, one- and two-digit numbers, a raised scene tile and a decoration.
class TileRenderTest : public TileWorldFixture
{
protected:
    TileRenderTest()
    {
        camera->GetNode()->SetLocalPosition({0, -0.9f, -10});
        camera->orthographicSize = kHeight / 2.0f / 128.0f;
        camera->backgroundColor = {0, 0, 0, 1};
        tileMgr->CreateBase();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                Ground(x, y)->SetNumberInEditor(1, *resMgr);

        painted = {Ground(0, 0), Ground(1, 1)};
        Ground(0, 0)->SetTileColor(resMgr->GetSpriteFromAtlas("1", "grass"));
        Ground(1, 1)->SetTileColor(resMgr->GetSpriteFromAtlas("1", "sea"));
        for (ISOTileData* t : painted)
            t->PaintGround(false, 0.3f);
        Ground(3, 2)->SetNumberInEditor(7, *resMgr);
        Ground(2, 3)->SetNumberInEditor(12, *resMgr);

        block = Place("1x1", 2, 0);
        block->SetNumberInEditor(3, *resMgr);
        ISOTileData* under = Place("1x1", 0, 2);
        under->PaintScene();
        tree = tileMgr->CreateScenePart(resMgr->GetSpriteFromAtlas("1", "tree_oak"), false);
        const Vec2 stand = TileMgr::ISOto2D({0.5f, 2.5f});
        tree->GetNode()->SetLocalPosition({stand.x, stand.y, 0});
        under->AddScene(tree);
    }

    const Image& Render(const char* file)
    {
        RenderSystem system;
        system.Build(kWidth, kHeight);
        renderer.Render(system.GetDrawList());
        WritePngFile(renderer.Target(), std::string(ISO_BINARY_DIR) + "/" + file);
        return renderer.Target();
    }
    // The picture pixel under a world point.
    Rgba8 At(const Image& image, Vec2 world) const
    {
        const Vec2 s = camera->MappingFor(kWidth, kHeight).Apply({world.x, world.y, 0});
        return image.Get(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
    // Ink pixels in the digit box around a world point (one digit is 9 x 13 art pixels).
    int InkAround(const Image& image, Vec2 world, float halfWidth) const
    {
        int n = 0;
        for (float dx = -halfWidth; dx <= halfWidth; dx += 1.0f / 128)
            for (float dy = -7.0f / 64; dy <= 7.0f / 64; dy += 1.0f / 128)
                n += At(image, world + Vec2{dx, dy}) == kInk;
        return n;
    }
    static bool IsGrey(Rgba8 c) { return c.r == c.g && c.g == c.b; }

    std::vector<ISOTileData*> painted;
    ISOTileData* block = nullptr;
    ISOSceneData* tree = nullptr;
    SoftwareRenderer renderer;
};

Vec2 Centre(int x, int y)
{
    return TileMgr::ISOto2D({x + 0.5f, y + 0.5f});
}
} // namespace

TEST_F(TileRenderTest, TilesDigitsBlocksAndDecorationsInColourAndGrey)
{
    const Image& colour = Render("tileworld_colour.png");
    // Painted ground shows its block colour and no number.
    EXPECT_EQ(At(colour, Centre(0, 0) + Vec2{0.1f, 0}), kGrass);
    EXPECT_EQ(InkAround(colour, Centre(0, 0), 5.0f / 64), 0);
    // Unpainted ground is the light diamond with its number: one digit, then two side by side.
    EXPECT_EQ(At(colour, Centre(3, 2) + Vec2{0.25f, 0}), kUnpainted);
    EXPECT_GT(InkAround(colour, Centre(3, 2), 5.0f / 64), 10);
    EXPECT_GT(InkAround(colour, Centre(2, 3) + Vec2{-0.078125f, 0}, 4.0f / 64), 10);
    EXPECT_GT(InkAround(colour, Centre(2, 3) + Vec2{0.078125f, 0}, 4.0f / 64), 10);
    // The scene tile stands one tall unit up, drawn over the ground, with its number.
    const Vec2 blockTop = Centre(2, 0) + Vec2{0, 0.578125f};
    EXPECT_GT(InkAround(colour, blockTop, 5.0f / 64), 10);
    const Rgba8 blockFace = At(colour, blockTop + Vec2{0.25f, 0});
    EXPECT_GT(blockFace.r, 200);
    // The decoration is drawn in colour where its painted scene tile stood.
    const Vec2 canopy = TileMgr::ISOto2D({0.5f, 2.5f}) + Vec2{0, 0.45f};
    const Rgba8 leaf = At(colour, canopy);
    EXPECT_EQ(leaf.a, 255);
    EXPECT_FALSE(IsGrey(leaf));

    for (ISOTileData* t : painted)
        t->SetGray(true);
    tree->SetGray(true);
    const Image& grey = Render("tileworld_grey.png");
    const Rgba8 greyGrass = At(grey, Centre(0, 0) + Vec2{0.1f, 0});
    EXPECT_TRUE(IsGrey(greyGrass));
    EXPECT_GT(greyGrass.r, 150);
    EXPECT_TRUE(IsGrey(At(grey, canopy)));
    // Unpainted content looks the same in both.
    EXPECT_EQ(At(grey, Centre(3, 2) + Vec2{0.25f, 0}), kUnpainted);
    EXPECT_EQ(At(grey, blockTop + Vec2{0.25f, 0}), blockFace);
}
