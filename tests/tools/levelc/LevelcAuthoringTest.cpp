// Runs the authoring subcommands of levelc on a folder of packs, as an author does.
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"
#include "support/ScratchDir.h"
#include "tests/tools/levelc/LevelcRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#ifdef LEVELC_PATH

namespace
{
namespace fs = std::filesystem;

using Rgba = std::array<std::uint8_t, 4>;

// Writes the highest byte first, the order PNG uses for its numbers: 16 becomes 00 00 00 10.
void Put32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The CRC that PNG requires for each chunk, worked out bit by bit with the reflected polynomial.
// It starts from all ones and is inverted at the end.
std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
    {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only then, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// An RGBA PNG whose pixel data sits in one stored (uncompressed) deflate block.
std::string Png(int width, int height, const std::vector<Rgba>& pixels)
{
    std::string raw;
    for (int y = 0; y < height; ++y)
    {
        // Each PNG row starts with a filter byte, and 0 means unfiltered. A row of 16 pixels is
        // therefore 65 bytes, and 16 rows make 1040.
        raw.push_back(0);
        for (int x = 0; x < width; ++x)
            raw.append(reinterpret_cast<const char*>(pixels[y * width + x].data()), 4);
    }
    std::string zlib = "\x78\x01";
    // Marks the block as the last one and as stored.
    zlib.push_back(1);
    // A stored block has a 16-bit length, so raw must stay within 65535 bytes. The length goes low
    // byte first, followed by its complement: 1040 is 0x0410, written 10 04 and then EF FB.
    auto len = static_cast<std::uint16_t>(raw.size());
    zlib.push_back(static_cast<char>(len & 0xFF)), zlib.push_back(static_cast<char>(len >> 8));
    zlib.push_back(static_cast<char>(~len & 0xFF)), zlib.push_back(static_cast<char>((~len >> 8) & 0xFF));
    zlib += raw;
    // Adler-32 over the unpacked bytes, which closes a zlib stream. Unlike the block length it is
    // stored high byte first, with b in the upper half.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw)
        a = (a + c) % 65521, b = (b + a) % 65521;
    Put32(zlib, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    // The length counts the data alone, while the CRC covers the type and the data; mixing the two
    // up makes the file unreadable.
    auto chunk = [&png](const char* type, const std::string& data)
    {
        Put32(png, static_cast<std::uint32_t>(data.size()));
        std::string body = type + data;
        png += body;
        Put32(png, Crc32(body));
    };
    std::string header;
    Put32(header, width), Put32(header, height);
    // The explicit length is needed because the text holds zero bytes, at which a plain literal
    // would end. It sets 8 bits a channel and RGBA.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", header);
    chunk("IDAT", zlib);
    chunk("IEND", "");
    return png;
}

// Runs levelc on a scratch folder whose "Data" plays the part of the game's pack folder, then
// reads the written packs back with the game's own codec.
class LevelcAuthoring : public ::testing::Test
{
protected:
    void SetUp() override { fs::create_directories(folder_ / "Data"); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    int Run(const std::string& args, std::string& output) const
    {
        LevelcResult result = RunLevelc(args);
        output = std::move(result.output);
        return result.exitCode;
    }
    // For commands that work on the pack folder. Those that take their folders as arguments, or
    // need another --data, go through Run.
    int RunOnData(const std::string& args, std::string& output) const
    {
        return Run(args + " --data " + Path("Data"), output);
    }

    // Returns null when the file cannot be read, so callers check before use. It serves for the
    // .json packs that the tool writes as well as for a shipped .bytes pack.
    std::unique_ptr<LevelMapFile> ReadPack(const std::string& path) const
    {
        std::string bytes;
        if (!JsonHelper::ReadFile(path, bytes))
            return nullptr;
        return JsonHelper::ToObjectByMessagePack<LevelMapFile>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    const ScratchDir scratch_{"levelc_authoring"};
    // Built from scratch_, so it has to be declared after it.
    const fs::path folder_ = scratch_.Path();
};
} // namespace

TEST_F(LevelcAuthoring, PackCommandsWriteTheFolderAndRefuseWithOneLine)
{
    std::string out;
    // The refusals below build on this: pack 3 must exist, yet hold no levels.
    ASSERT_EQ(RunOnData("create-pack 3", out), 0) << out;
    struct Case
    {
        const char* args;
        const char* message;
    };
    // Some commands are refused for the form of a name and others for what the folder holds.
    // "03-1" fails on form because of its leading zero, and "3-0" and "3-17" because they lie just
    // outside 1 to 16.
    const Case refusals[] = {
        {"create-pack 3", "levelc create-pack: pack 3 already exists in "},
        {"create-pack ../3", "levelc create-pack: '../3' is not a big level id (a decimal number)\n"},
        {"rename-pack 3 x", "levelc rename-pack: 'x' is not a big level id (a decimal number)\n"},
        {"rename-pack 8 9", "levelc rename-pack: no pack 8 in "},
        {"remove-level 3-1", "levelc remove-level: no level 3-1 in "},
        {"move-level 3-1 3-2", "levelc move-level: no level 3-1 in "},
        // The world map has places 1 to 16; a level named otherwise could never be shown.
        {"move-level 3-1 3-17",
         "levelc move-level: '3-17' is not a level name (a pack id, \"-\" and 1 to 16"},
        {"move-level 3-0 3-1", "levelc move-level: '3-0' is not a level name"},
        {"remove-level 3-x", "levelc remove-level: '3-x' is not a level name"},
        {"resave 3-17", "levelc resave: '3-17' is not a level name"},
        {"render-links 03-1 out.png", "levelc render-links: '03-1' is not a level name"},
        {"import-image picture.png 3", "levelc import-image: '3' is not a level name"},
    };
    for (const Case& c : refusals)
    {
        EXPECT_EQ(RunOnData(c.args, out), 1) << c.args;
        // Position 0 makes this a test of how the output begins, so nothing may be printed ahead
        // of the message.
        EXPECT_EQ(out.rfind(c.message, 0), 0u) << c.args << ": " << out;
        // One newline means one line, so a refusal does not bring a usage text along.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    // Uses Run because RunOnData would add a second --data.
    EXPECT_EQ(Run("create-pack 4 --data " + Path("missing"), out), 1);
    EXPECT_NE(out.find("no such folder"), std::string::npos) << out;

    ASSERT_EQ(RunOnData("rename-pack 3 9", out), 0) << out;
    std::unique_ptr<LevelMapFile> nine = ReadPack(Path("Data/9.json"));
    ASSERT_NE(nine, nullptr);
    // A rename has to change the name stored inside the pack along with the file name.
    EXPECT_EQ(nine->BigName, "9");
}

TEST_F(LevelcAuthoring, ConvertLegacyWritesOnePackPerOldFile)
{
    fs::create_directories(folder_ / "old");
    JsonHelper::WriteFile(Path("old/a.json"),
                          R"({"BigName": "5", "levelData": {"5-1": {"mapData": {"One": {"0,0":
                             {"num": 1, "type": null, "pos": "0,0", "colorName": "grass"}}}}}})");
    // b.json and d.json both claim pack 6, so one must give way; the warning has to name both
    // files and say that d.json is kept.
    JsonHelper::WriteFile(Path("old/b.json"), R"({"BigName": "6", "levelData": {}})");
    JsonHelper::WriteFile(Path("old/d.json"), R"({"BigName": "6", "levelData": {}})");
    std::string out;
    ASSERT_EQ(Run("convert-legacy " + Path("old") + " " + Path("new"), out), 0) << out;
    EXPECT_NE(out.find("levelc convert-legacy: warning: " + Path("old/b.json") + " and " +
                       Path("old/d.json") + " both hold pack 6; " + Path("new") +
                       "/6.json keeps only the later, " + Path("old/d.json")),
              std::string::npos)
        << out;
    std::unique_ptr<LevelMapFile> five = ReadPack(Path("new/5.json"));
    ASSERT_NE(five, nullptr);
    // The lookup yields a pointer to the owning pointer, hence get(). The cast is needed because
    // colorName is read from GTileFile, and it gives null for another kind of tile.
    auto* tile = dynamic_cast<GTileFile*>(five->GetLevelData("5-1")->GetGroundAllTile().find("0,0")->get());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->colorName, "grass");
    EXPECT_TRUE(fs::exists(Path("new/6.json")));

    // Cut off in the middle, so it cannot be parsed. The other old files are still good, which
    // makes this a test of all or nothing.
    JsonHelper::WriteFile(Path("old/c.json"), "{\"BigName\": 7,");
    // A target folder not used before: "new" already exists from the first run and could not show
    // that nothing was written.
    EXPECT_EQ(Run("convert-legacy " + Path("old") + " " + Path("again"), out), 1);
    EXPECT_NE(out.find("c.json"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(Path("again"))) << "nothing is written unless every file converts";
}

TEST_F(LevelcAuthoring, ImportImageMapsThePictureToPaletteColoursTheSameWayEachTime)
{
    // 16 x 16: the left 5 columns of cells near the palette's "sea", the rest exactly "grass",
    // with a little noise that quantising must remove.
    const Rgba sea{44, 108, 190, 255}, grass{108, 176, 64, 255};
    std::vector<Rgba> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // 16 pixels over 8 cells is 2 pixels a cell, so x < 6 paints the three cell columns 0
            // to 2.
            Rgba c = x < 6 ? sea : grass;
            // Adds 0 to 2 to the red channel only, so neighbouring pixels differ slightly yet stay
            // nearest to the same palette colour.
            c[0] = static_cast<std::uint8_t>(c[0] + (x + y) % 3);
            pixels.push_back(c);
        }
    JsonHelper::WriteFile(Path("ground.png"), Png(16, 16, pixels));
    // Fully transparent except for the 2 x 2 pixels painted below, which cover just cell 0,0.
    std::vector<Rgba> scene(16 * 16, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            scene[y * 16 + x] = Rgba{255, 242, 214, 255};
    JsonHelper::WriteFile(Path("scene.png"), Png(16, 16, scene));
    const std::string palette = std::string(" --palette ") + ISO_SOURCE_DIR + "/content/palette/palette.json";

    std::string out;
    ASSERT_EQ(RunOnData("import-image " + Path("ground.png") + " 3-5 " + Path("scene.png") + palette, out), 0)
        << out;
    // Moves the first result away, so the second import starts without a pack as the first did and
    // the two files can be compared.
    fs::rename(Path("Data/3.json"), Path("first.json"));
    ASSERT_EQ(RunOnData("import-image " + Path("ground.png") + " 3-5 " + Path("scene.png") + palette, out), 0)
        << out;
    std::string first, second;
    ASSERT_TRUE(JsonHelper::ReadFile(Path("first.json"), first));
    ASSERT_TRUE(JsonHelper::ReadFile(Path("Data/3.json"), second));
    EXPECT_EQ(first, second);

    std::unique_ptr<LevelMapFile> pack = ReadPack(Path("Data/3.json"));
    ASSERT_NE(pack, nullptr);
    ISOMapFile* level = pack->GetLevelData("3-5");
    ASSERT_NE(level, nullptr);
    std::map<std::string, int> numberOf;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
        {
            auto* tile = dynamic_cast<GTileFile*>(
                level->GetGroundAllTile().find(std::to_string(x) + "," + std::to_string(y))->get());
            ASSERT_NE(tile, nullptr);
            // The import must give back the names of the palette colours, with the noise gone.
            EXPECT_EQ(tile->colorName, x < 3 ? "sea" : "grass") << x << "," << y;
            numberOf[*tile->colorName] = tile->num;
        }
    // Grass fills 5 columns of 8 cells, 40 in all, against 24 for sea.
    EXPECT_EQ(numberOf["grass"], 1) << "the colour with most cells is number 1";
    EXPECT_EQ(numberOf["sea"], 2);
    // Transparent parts of the scene picture make no tiles, so layer Two holds only the one at
    // 0,0.
    EXPECT_EQ(level->GetMapTile("Two").size(), 1u);
    EXPECT_NE(level->GetMapTile("Two").find("0,0"), nullptr);

    // The picture is good here, so the refusal comes from the level number 17. The next call has a
    // good name and a missing picture.
    EXPECT_EQ(RunOnData("import-image " + Path("ground.png") + " 3-17" + palette, out), 1);
    EXPECT_EQ(RunOnData("import-image " + Path("missing.png") + " 3-1" + palette, out), 1);
    EXPECT_NE(out.find("missing.png"), std::string::npos) << out;
}

// Builds a shipped level with the game's builder: saving it back from the scene keeps every tile
// and decoration, and the link picture is written.
TEST_F(LevelcAuthoring, ResaveKeepsAShippedLevelAndRenderLinksDrawsIt)
{
    const fs::path shipped = fs::path(ISO_RESOURCES_DIR) / "Data" / "40.bytes";
    if (!fs::exists(shipped) || !fs::exists(fs::path(ISO_RESOURCES_DIR) / "Level"))
        GTEST_SKIP() << "the build's resources are not there";
    // Works on a copy, so the shipped pack stays as it was and can serve as the reference.
    fs::copy_file(shipped, Path("Data/40.bytes"));
    const std::string resources = std::string(" --resources ") + ISO_RESOURCES_DIR;
    std::string out;
    ASSERT_EQ(RunOnData("resave 40-1" + resources, out), 0) << out;

    // resave reads 40.bytes but writes 40.json beside it, and that is the file compared with the
    // shipped one.
    std::unique_ptr<LevelMapFile> before = ReadPack(shipped.string()), after = ReadPack(Path("Data/40.json"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    ISOMapFile* was = before->GetLevelData("40-1");
    ISOMapFile* now = after->GetLevelData("40-1");
    ASSERT_NE(now, nullptr);
    for (const char* layer : {"One", "Two", "Three"})
    {
        TileDict& tiles = was->GetMapTile(layer);
        // Equal sizes together with the lookup of each old cell below show that no tile was lost
        // and none added.
        ASSERT_EQ(now->GetMapTile(layer).size(), tiles.size()) << layer;
        for (const auto& [cell, tile] : tiles)
        {
            const std::unique_ptr<ISOTileFile>* saved = now->GetMapTile(layer).find(cell);
            ASSERT_NE(saved, nullptr) << layer << " " << cell;
            EXPECT_EQ((*saved)->num, tile->num) << layer << " " << cell;
        }
    }
    for (const char* key : {"Scene1", "Scene2"})
    {
        const ScenePartList& parts = was->GetScenePart(key);
        const ScenePartList& saved = now->GetScenePart(key);
        ASSERT_EQ(saved.size(), parts.size()) << key;
        // Compared by index, so the order of the decorations has to survive as well.
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            EXPECT_EQ(saved[i]->name, parts[i]->name) << key << i;
            EXPECT_FLOAT_EQ(saved[i]->x, parts[i]->x) << key << i;
            EXPECT_FLOAT_EQ(saved[i]->y, parts[i]->y) << key << i;
            // A missing link and an empty one count as equal.
            EXPECT_EQ(saved[i]->linkTile.value_or(""), parts[i]->linkTile.value_or("")) << key << i;
        }
    }

    ASSERT_EQ(RunOnData("render-links 40-1 " + Path("links.png") + resources, out), 0) << out;
    std::string png;
    ASSERT_TRUE(JsonHelper::ReadFile(Path("links.png"), png));
    // Checks the PNG signature only; what the picture shows is not examined.
    EXPECT_EQ(png.rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(RunOnData("render-links 40-9 " + Path("none.png") + resources, out), 1);
}

#endif
