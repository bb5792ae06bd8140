/*
 * Checks how a JSON index becomes sprites cut from one page image, first from text with a page
 * built in memory, then from files on disk. Both routes use the same 8 by 4 page and the same
 * two-sprite index, so a change to either helper shifts expectations in several tests. A fault in
 * the index or its page is expected as an AtlasError, while asking for an unknown sprite just
 * gives null.
 */
#include "engine/render/SpriteAtlas.h"
#include "engine/image/Png.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// One red pixel in the corner of an even fill, so a lookup that is off by a row or column returns
// the fill colour instead.
Image Page()
{
    Image page(8, 4);
    page.Fill({10, 20, 30, 255});
    page.Set(0, 0, {255, 0, 0, 255});
    return page;
}

// The callback ignores the path it is given and returns the built page, so no file is read here.
std::shared_ptr<SpriteAtlas> ParseText(const std::string& json)
{
    return SpriteAtlas::Parse(json, "Tile.json", [](const std::string&) { return Page(); });
}

const char* kAtlas = R"({"page": "Tile.png", "pixelsPerUnit": 64, "sprites": {
    "ground": {"x": 0, "y": 0, "w": 4, "h": 4, "pivotX": 0.5, "pivotY": 1.0},
    "digit1": {"x": 4, "y": 1, "w": 4, "h": 3, "pivotX": 0, "pivotY": 0}}})";
} // namespace

TEST(SpriteAtlas, EachFetchIsANewSpriteSharingThePage)
{
    auto atlas = ParseText(kAtlas);
    EXPECT_EQ(atlas->Name(), "Tile");
    EXPECT_EQ(atlas->spriteCount(), 2);
    auto a = atlas->GetSprite("ground");
    auto b = atlas->GetSprite("ground");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    EXPECT_EQ(a->Rect(), (PixelRect{0, 0, 4, 4}));
    EXPECT_EQ(a->Pivot(), (Vec2{0.5f, 1.0f}));
    // The pivot lies 2 pixels from the left edge, so local x -1.5/64 falls at pixel 0.5, column 0.
    EXPECT_FLOAT_EQ(a->PixelsPerUnit(), 64);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    // Pivot at the top corner: the local point just below it is the top-left pixel's row.
    EXPECT_EQ(a->PixelAtLocal({-1.5f / 64, -0.5f / 64}), (Rgba8{255, 0, 0, 255}));
    // Half a pixel above the pivot is outside the rectangle and reads as transparent, not as the
    // nearest edge pixel.
    EXPECT_EQ(a->PixelAtLocal({0, 0.5f / 64}).a, 0);
}

TEST(SpriteAtlas, BadIndexesNameTheFileAndTheFault)
{
    // Each fault is a fragment the message must contain. In the first "outside" case 6 + 4 = 10
    // passes the page width of 8; a zero width counts as outside too.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"sprites": {}})", "\"page\""},
        {R"({"page": "p.png"})", "\"sprites\""},
        {R"({"page": "p.png", "pixelsPerUnit": 0, "sprites": {}})", "pixelsPerUnit"},
        {R"({"page": "p.png", "sprites": {"a": {"x": 0, "y": 0, "w": 4, "pivotX": 0, "pivotY": 0}}})",
         "\"h\""},
        {R"({"page": "p.png", "sprites": {"a": {"x": 6, "y": 0, "w": 4, "h": 4, "pivotX": 0, "pivotY": 0}}})",
         "outside"},
        {R"({"page": "p.png", "sprites": {"a": {"x": 0, "y": 0, "w": 0, "h": 4, "pivotX": 0, "pivotY": 0}}})",
         "outside"},
        {R"({"page": "p.png", "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1, "pivotX": "a", "pivotY": 0}}})",
         "pivotX"},
    };
    for (const auto& [json, fault] : cases)
    {
        try
        {
            ParseText(json);
            ADD_FAILURE() << "accepted " << json;
        }
        catch (const AtlasError& e)
        {
            EXPECT_NE(std::string(e.what()).find("Tile.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteAtlas, LoadsFromFilesAndRefusesPagesOutsideItsFolder)
{
    const ScratchDir scratch("atlas");
    const auto dir = scratch.Path();
    std::filesystem::create_directories(dir);
    WritePngFile(Page(), (dir / "Tile.png").string());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile opens it.
    std::ofstream((dir / "Tile.json").string()) << kAtlas;
    auto atlas = SpriteAtlas::LoadFile((dir / "Tile.json").string());
    EXPECT_EQ(atlas->Page()->Pixels(), Page());
    ASSERT_NE(atlas->Page()->GreyCopy(), nullptr);

    std::ofstream((dir / "Bad.json").string()) << R"({"page": "../Tile.png", "sprites": {}})";
    EXPECT_THROW(SpriteAtlas::LoadFile((dir / "Bad.json").string()), AtlasError);
    std::ofstream((dir / "NoPage.json").string()) << R"({"page": "None.png", "sprites": {}})";
    EXPECT_THROW(SpriteAtlas::LoadFile((dir / "NoPage.json").string()), AtlasError);
    EXPECT_THROW(SpriteAtlas::LoadFile((dir / "Missing.json").string()), AtlasError);
}
