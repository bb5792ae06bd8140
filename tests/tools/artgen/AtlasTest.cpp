/*
 * Checks the art generator from the packer up to the finished program. The first tests use small
 * made-up sprites to pin layout, index and trimming. The ArtSet tests then search the full
 * generated art for the sprites the game names, and check sizes, repeatable output and files that
 * read back pixel for pixel. Pack fills the placements that IndexJson needs, so packing comes
 * first. The last test runs artgen as its own process on a scratch folder.
 */
#include "tools/artgen/Atlas.h"
#include "tools/artgen/ArtSet.h"

#include "engine/image/Png.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
Palette Shipped()
{
    return Palette::Load(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json");
}

// The pivot is off centre and differs in x and y, so swapped or defaulted values would show in the
// index.
SpriteArt Box(const std::string& name, int w, int h)
{
    Image img(w, h);
    img.Fill({200, 10, 10, 255});
    return {name, img, 0.25, 0.75};
}

bool PowerOfTwo(int v)
{
    // v & (v - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. Zero would
    // pass that part, hence v > 0.
    return v > 0 && (v & (v - 1)) == 0;
}

// Drawing everything takes a moment, so the read-only tests share one set.
const std::vector<Atlas>& Built()
{
    static const std::vector<Atlas> atlases = ArtSet::Build(Shipped());
    return atlases;
}

// Returns a reference into the given vector, which must outlive it. A missing path throws, so
// callers need no null check and the failure names the path.
const Atlas& ByPath(const std::vector<Atlas>& atlases, const std::string& path)
{
    for (const Atlas& a : atlases)
        if (a.Path() == path)
            return a;
    throw std::runtime_error("missing atlas " + path);
}
} // namespace

TEST(Atlas, PacksOnAPowerOfTwoPageWithPaddingAndAnExactIndex)
{
    Atlas atlas("MapAtlas/Test");
    // Widths grow from 10 to 43 while heights shrink from 30 to 19, so the packer meets mixed
    // shapes.
    for (int i = 0; i < 12; ++i)
        atlas.Add(Box("s" + std::to_string(i), 10 + i * 3, 30 - i));
    std::vector<Atlas::Placement> at;
    const Image page = atlas.Pack(at);
    EXPECT_TRUE(PowerOfTwo(page.Width()) && PowerOfTwo(page.Height()));
    const auto& sprites = atlas.Sprites();
    for (std::size_t i = 0; i < sprites.size(); ++i)
    {
        const int w = sprites[i].image.Width(), h = sprites[i].image.Height();
        EXPECT_GE(at[i].x, 1);
        EXPECT_GE(at[i].y, 1);
        EXPECT_LE(at[i].x + w + 1, page.Width());
        EXPECT_LE(at[i].y + h + 1, page.Height());
        // Rectangles grown by the padding must not touch any other sprite.
        for (std::size_t j = 0; j < i; ++j)
        {
            const int wj = sprites[j].image.Width(), hj = sprites[j].image.Height();
            // at[i] belongs to sprites[i]. Two sprites are apart when, on one axis, one ends with
            // its padding before the other starts: a sprite 10 wide at x 1 needs its right
            // neighbour at x 12 or later.
            const bool apart = at[i].x + w + 1 <= at[j].x || at[j].x + wj + 1 <= at[i].x ||
                               at[i].y + h + 1 <= at[j].y || at[j].y + hj + 1 <= at[i].y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    const auto index = nlohmann::json::parse(atlas.IndexJson(at));
    EXPECT_EQ(index["page"], "Test.png");
    EXPECT_EQ(index["pixelsPerUnit"], 64);
    const auto& s3 = index["sprites"]["s3"];
    EXPECT_EQ(s3["x"], at[3].x);
    EXPECT_EQ(s3["y"], at[3].y);
    // s3 is 10 + 3 * 3 = 19 wide and 30 - 3 = 27 high.
    EXPECT_EQ(s3["w"], 19);
    EXPECT_EQ(s3["h"], 27);
    EXPECT_DOUBLE_EQ(s3["pivotX"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(s3["pivotY"].get<double>(), 0.75);
    // A second sprite under a taken name is refused, even at another size.
    EXPECT_THROW(atlas.Add(Box("s3", 4, 4)), ArtError);
}

TEST(Atlas, TrimKeepsThePivotOnTheSamePixel)
{
    Image img(20, 10);
    img.At(5, 2) = {1, 1, 1, 255};
    img.At(9, 6) = {1, 1, 1, 255};
    const SpriteArt trimmed = SpriteArt::WithPixelPivot("t", img, 8, 9).Trimmed();
    // The two set pixels span x 5 to 9 and y 2 to 6, so 5 x 5 remains and the pivot (8, 9) becomes
    // (3, 7). pivotY counts from the bottom, so it ends at -0.4: a pivot outside the picture must
    // not be clamped.
    ASSERT_EQ(trimmed.image.Width(), 5);
    ASSERT_EQ(trimmed.image.Height(), 5);
    EXPECT_DOUBLE_EQ(trimmed.pivotX * 5, 3.0);
    EXPECT_DOUBLE_EQ((1 - trimmed.pivotY) * 5, 7.0);
}

TEST(ArtSet, HoldsEverySpriteTheLevelsAndWindowsAskFor)
{
    const Palette palette = Shipped();
    const std::vector<Atlas>& atlases = Built();
    const Atlas& tile = ByPath(atlases, "MapAtlas/Tile");
    for (const Palette::Entry& e : palette.Entries())
    {
        const SpriteArt* block = tile.Find(e.name);
        ASSERT_NE(block, nullptr) << e.name;
        // (32, 18) is the middle of the block's top face, which carries the plain palette colour
        // rather than a shaded side.
        EXPECT_EQ(block->image.At(32, 18), e.color) << e.name;
        const SpriteArt* swatch = ByPath(atlases, "UIAtlas/UI").Find("swatch_" + e.name);
        ASSERT_NE(swatch, nullptr) << e.name;
        EXPECT_EQ(swatch->image.At(13, 15), e.color) << e.name;
    }
    for (const char* name :
         {"ground", "num0", "num9", "1x1", "1x2", "2x1", "2x2", "1x3", "3x1", "2x3", "3x2", "3x3"})
        EXPECT_NE(tile.Find(name), nullptr) << name;
    // ByPath throws if a pack has no atlas, and an atlas without sprites fails here.
    for (int id : {40, 1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_FALSE(ByPath(atlases, "MapAtlas/" + std::to_string(id) + "Map").Sprites().empty()) << id;
    // The winter pack restyles shared names; its own picture must really differ.
    for (const char* name : {"tree_pine", "house_red"})
    {
        const SpriteArt* own = ByPath(atlases, "MapAtlas/3Map").Find(name);
        ASSERT_NE(own, nullptr) << name;
        ASSERT_NE(tile.Find(name), nullptr) << name;
        EXPECT_NE(own->image, tile.Find(name)->image) << name;
    }
    // The city's towers switch their lights on by the lit one standing over the dark one.
    const Atlas& city = ByPath(atlases, "MapAtlas/6Map");
    ASSERT_NE(city.Find("tower_lit"), nullptr);
    ASSERT_NE(city.Find("tower_dark"), nullptr);
    EXPECT_NE(city.Find("tower_lit")->image, city.Find("tower_dark")->image);
    for (const char* name : {"panel", "button_green", "button_round", "star", "bucket", "progress_frame",
                             "progress_fill", "lock", "hand", "icon_close", "icon_gear", "icon_music",
                             "icon_music_off", "icon_sound", "icon_sound_off", "icon_video", "icon_no_video"})
        EXPECT_NE(ByPath(atlases, "UIAtlas/UI").Find(name), nullptr) << name;
}

TEST(ArtSet, DecorationsAreManyAndFitOneToThreeCells)
{
    const std::vector<Atlas>& atlases = Built();
    int decorations = 0;
    for (const Atlas& atlas : atlases)
    {
        // rfind with position 0 can match only at the start, so this is a starts-with test.
        if (atlas.Path().rfind("MapAtlas/", 0) != 0)
            continue;
        for (const SpriteArt& s : atlas.Sprites())
        {
            // Blocks, the ground, digits and scene tiles all have no outline margin to trim.
            const bool decoration = s.name.find('_') != std::string::npos ||
                                    atlas.Path() != "MapAtlas/Tile" || s.image.Width() != 64;
            // Colour blocks in Tile are 64 wide with plain names, so the flag drops them. Other
            // scene tiles need the name check: 1x2 is 96 wide and would pass the flag, but has an
            // x as its second character.
            if (!decoration || s.name == "ground" || s.name.rfind("num", 0) == 0 || s.name[1] == 'x')
                continue;
            ++decorations;
            EXPECT_LE(s.image.Width(), 3 * 64) << s.name;
            EXPECT_GE(s.pivotX, 0.0) << s.name;
            EXPECT_LE(s.pivotX, 1.0) << s.name;
        }
    }
    EXPECT_GE(decorations, 40);
}

TEST(ArtSet, SameInputsGiveTheSameBytes)
{
    const Palette palette = Shipped();
    const std::vector<Atlas>& first = Built();
    // Built afresh, since comparing Built() with itself would prove nothing.
    const std::vector<Atlas> second = ArtSet::Build(palette);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        std::vector<Atlas::Placement> a, b;
        // Pack also fills a and b, which the index comparison below reads.
        EXPECT_EQ(EncodePng(first[i].Pack(a)), EncodePng(second[i].Pack(b))) << first[i].Path();
        EXPECT_EQ(first[i].IndexJson(a), second[i].IndexJson(b)) << first[i].Path();
    }
}

TEST(ArtSet, WrittenAtlasesReadBackAsTheirIndexSays)
{
    const std::vector<Atlas>& atlases = Built();
    const Atlas& pack = ByPath(atlases, "MapAtlas/3Map");
    const std::string dir = ::testing::TempDir() + "/artgen_write";
    // Files left by an earlier run could otherwise hide a failed write.
    std::filesystem::remove_all(dir);
    pack.Write(dir);
    const Image page = ReadPngFile(dir + "/MapAtlas/3Map.png");
    std::ifstream file(dir + "/MapAtlas/3Map.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto index = nlohmann::json::parse(text.str());
    for (const SpriteArt& s : pack.Sprites())
    {
        const auto& e = index["sprites"][s.name];
        for (int y = 0; y < s.image.Height(); ++y)
            for (int x = 0; x < s.image.Width(); ++x)
                ASSERT_EQ(page.At(e["x"].get<int>() + x, e["y"].get<int>() + y), s.image.At(x, y)) << s.name;
    }
}

// An old build folder keeps no page of a pack that is gone; what others write beside it stays.
TEST(ArtSet, ArtgenRemovesMapPagesItNoLongerDraws)
{
    const ScratchDir scratch("artgen_stale");
    const std::filesystem::path& out = scratch.Path();
    std::filesystem::create_directories(out / "MapAtlas");
    std::filesystem::create_directories(out / "UIAtlas");
    // Pack 77 is one artgen does not draw, so its page and index must go. Cards.png stands for a
    // file written by something else and must survive.
    for (const char* stale : {"MapAtlas/77Map.png", "MapAtlas/77Map.json", "UIAtlas/Cards.png"})
        std::ofstream(out / stale) << "left from an earlier build";
    // The paths are quoted so that folders with spaces still reach the program whole.
    const std::string command = std::string("\"") + ARTGEN_PATH + "\" --palette \"" + ISO_SOURCE_DIR +
                                "/content/palette/palette.json\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_FALSE(std::filesystem::exists(out / "MapAtlas/77Map.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "MapAtlas/77Map.json"));
    EXPECT_TRUE(std::filesystem::exists(out / "MapAtlas/Tile.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "MapAtlas/40Map.json"));
    EXPECT_TRUE(std::filesystem::exists(out / "UIAtlas/Cards.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "Showcase/meadow.png"));
}
