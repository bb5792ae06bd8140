/*
 * Writes a one-sprite atlas into a scratch folder, points Resources at it and looks sprites up
 * through UISprites. The cache is shared by the whole process, so it is cleared once the root has
 * changed and again at the end, which keeps sprites of this atlas out of other tests.
 */
#include "engine/ui/UISprites.h"
#include "engine/image/Png.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST_F(EngineFixture, InterfaceSpritesComeFromTheirAtlasOnceAndMissingOnesAreLoggedOnce)
{
    const ScratchDir scratch("ui_sprites");
    const auto root = scratch.Path();
    std::filesystem::create_directories(root / "UIAtlas");
    WritePngFile(Image(8, 8), (root / "UIAtlas" / "UI.png").string());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the first lookup reads it.
    std::ofstream(root / "UIAtlas" / "UI.json") << R"({"page": "UI.png", "pixelsPerUnit": 64,
              "sprites": {"panel": {"x": 1, "y": 1, "w": 6, "h": 4, "pivotX": 0.5, "pivotY": 0.5}}})";
    Resources::SetRoot(root);
    UISprites::Clear();

    const auto panel = UISprites::Get("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Rect(), (PixelRect{1, 1, 6, 4}));
    // The short form and the full form with the atlas path must return the same object, not two
    // equal sprites.
    EXPECT_EQ(UISprites::Get("UIAtlas/UI", "panel"), panel);
    EXPECT_EQ(UISprites::Get("nothing"), nullptr);
    EXPECT_EQ(UISprites::Get("nothing"), nullptr);
    // Two failed lookups leave one error. The count also shows that the successful lookups above
    // logged none.
    EXPECT_EQ(CountLogged(LogLevel::Error), 1);
    EXPECT_EQ(UISprites::Get("UIAtlas/Missing", "panel"), nullptr);
    EXPECT_TRUE(Logged("UIAtlas/Missing"));

    UISprites::Clear();
}
