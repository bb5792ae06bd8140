// Old JSON packs turned into level packs.
#include "level/runtime/CopyEngine.h"
#include "engine/resources/Resources.h"
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace
{
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Two levels as the old editor wrote them: one tile record for every layer, with its cell again
// in "pos", and members the new form does not know.
constexpr const char* kOldPack = R"({
  "BigName": "7",
  "levelData": {
    "7-1": {
      "mapData": {
        "One": {"0,0": {"num": 2, "type": null, "pos": "0,0", "colorName": "grass"},
                "1,0": {"num": 1, "type": "", "pos": "1,0", "colorName": "sea"}},
        "Two": {"1,0": {"num": 3, "type": "1x1", "pos": "1,0", "colorName": "grass"}}
      },
      "allScenePartDict": {
        "Scene1": [{"name": "tree_oak", "x": 0.5, "y": -1.25, "linkTile": "1,0", "s": 0.75, "o": 12},
                   {"name": "rock", "x": 2, "y": 3, "linkTile": null}]
      },
      "editorOnly": true
    },
    "7-2": {"mapData": null, "allScenePartDict": null}
  }
})";

// Converts one text under a fixed file label and hands over the first pack, or null if there is
// none. Exceptions pass through to the caller, which the refusal cases rely on.
std::unique_ptr<LevelMapFile> ConvertOne(const std::string& text)
{
    auto packs = CopyEngine::ConvertTexts({{"old/7.json", text}});
    return packs.empty() ? nullptr : std::move(packs.front());
}
} // namespace

// The layer decides the tile class: a cell in "One" becomes a GTileFile that keeps num and
// colorName, a cell in "Two" an STileFile that keeps num and type, although the old records carry
// all these members in both layers.
TEST(CopyEngine, ConvertsTilesByLayerAndCopiesTheParts)
{
    std::unique_ptr<LevelMapFile> pack = ConvertOne(kOldPack);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->BigName, "7");
    ISOMapFile* level = pack->GetLevelData("7-1");
    ASSERT_NE(level, nullptr);

    // The cast gives null if the converter made another tile class, and the assertion then stops
    // the test before the pointer is used.
    auto* ground = dynamic_cast<GTileFile*>(level->GetMapTile("One").find("0,0")->get());
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->num, 2);
    EXPECT_EQ(ground->colorName, "grass");
    auto* scene = dynamic_cast<STileFile*>(level->GetMapTile("Two").find("1,0")->get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->num, 3);
    EXPECT_EQ(scene->type, "1x1");

    const ScenePartList& parts = level->GetScenePart("Scene1");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->name, "tree_oak");
    EXPECT_FLOAT_EQ(parts[0]->y, -1.25f);
    EXPECT_EQ(parts[0]->linkTile, "1,0");
    EXPECT_FLOAT_EQ(parts[0]->s, 0.75f);
    EXPECT_EQ(parts[0]->o, 12);
    // A null linkTile must stay absent and not turn into empty text.
    EXPECT_FALSE(parts[1]->linkTile.has_value());
    EXPECT_FLOAT_EQ(parts[1]->s, 1.0f) << "a missing scale is the new record's 1";

    ISOMapFile* empty = pack->GetLevelData("7-2");
    ASSERT_NE(empty, nullptr);
    // Null members in the old text become maps that exist and are empty, so the pointer is tested
    // before the map behind it.
    EXPECT_TRUE(empty->mapData && empty->mapData->empty());
    EXPECT_TRUE(empty->allScenePartDict && empty->allScenePartDict->empty());
}

TEST(CopyEngine, ABadFileStopsTheConversionNamingTheFile)
{
    // The texts fail at different depths: nothing to parse, a list where the levels should be, a
    // word as num deep inside a tile, and text that is not JSON.
    for (const char* text : {"", "{\"levelData\": [1]}",
                             "{\"levelData\": {\"7-1\": {\"mapData\": {\"One\": "
                             "{\"0,0\": {\"num\": \"two\"}}}}}}",
                             "not json"})
    {
        try
        {
            // The good file comes first, so the message has to name the file that failed and not
            // just the first of the batch. The call must throw even though one pack could be
            // converted.
            CopyEngine::ConvertTexts({{"old/ok.json", kOldPack}, {"old/bad.json", text}});
            ADD_FAILURE() << text;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find("old/bad.json"), std::string::npos) << error.what();
        }
    }
}

// The old form reads members by its own rules, unlike today's JSON view: null is as absent, only
// finite numbers in the float range are floats, and a refusal names the member.
TEST(CopyEngine, OldMembersAreReadByTheOldRules)
{
    // One row of the table. A row with an error text has no check, and a row with an empty error
    // text must have one, because the loop below calls it without testing it.
    struct Case
    {
        const char* name;
        std::string pack;
        const char* error; // empty: converts
        std::function<void(ISOMapFile&)> check;
    };
    // The three builders nest: tile and part wrap their fields and pass the result to level, which
    // puts it under "7-1". A row therefore spells out just the members it is about, and the
    // refused path is known in advance.
    auto level = [](const std::string& text)
    { return R"({"BigName": "7", "levelData": {"7-1": )" + text + "}}"; };
    auto tile = [&](const std::string& fields)
    { return level(R"({"mapData": {"One": {"0,0": {)" + fields + "}}}}"); };
    auto part = [&](const std::string& fields)
    { return level(R"({"allScenePartDict": {"A": [{)" + fields + "}]}}"); };
    // The pointer still belongs to the level, so it may be used only while the pack lives.
    auto ground = [](ISOMapFile& l)
    { return dynamic_cast<GTileFile*>(l.GetMapTile("One").find("0,0")->get()); };
    // Returns a copy of the part, so nothing here refers back into the level.
    auto first = [](ISOMapFile& l) { return *l.GetScenePart("A").at(0); };
    // The numeric rows sit just past what the fields can hold: 1e39 is a valid double but above
    // the float maximum of about 3.4e38, and 3000000000 is above 2147483647, the largest signed
    // 32-bit integer. Most expected texts give the tail of the member path; the first refusal
    // gives it from levelData down.
    const Case cases[] = {
        {"null num is 0", tile(R"("num": null, "colorName": "sea")"), "",
         [&](ISOMapFile& l) { EXPECT_EQ(ground(l)->num, 0); }},
        {"null floats keep their defaults", part(R"("x": null, "s": null, "o": null)"), "",
         [&](ISOMapFile& l)
         {
             EXPECT_EQ(first(l).x, 0.0f);
             // The scale tells the two readings apart: null taken as zero would give 0 here, while
             // null taken as absent leaves the default 1.
             EXPECT_EQ(first(l).s, 1.0f);
             EXPECT_EQ(first(l).o, 0);
         }},
        {"null tile and null part list",
         level(R"({"mapData": {"One": {"0,0": null}}, "allScenePartDict": {"A": null}})"), "",
         [](ISOMapFile& l)
         {
             // A null tile keeps its cell, with a null pointer in it, so code that walks the tiles
             // has to expect one. A null part list becomes an empty list instead.
             EXPECT_EQ(*l.GetMapTile("One").find("0,0"), nullptr);
             EXPECT_TRUE(l.GetScenePart("A").empty());
         }},
        {"float beyond the float range", part(R"("x": 1e39)"),
         R"(levelData["7-1"]["allScenePartDict"]["A"][0]["x"]: number out of the float range)", nullptr},
        {"NaN as text", part(R"("y": "NaN")"), R"(["y"]: expected a number)", nullptr},
        {"fractional num", tile(R"("num": 1.5)"), R"(["0,0"]["num"]: expected an integer)", nullptr},
        {"num beyond 32 bits", tile(R"("num": 3000000000)"), R"(["num"]: integer out of the 32-bit range)",
         nullptr},
        {"type as a number", tile(R"("type": 5)"), R"(["type"]: expected text or null)", nullptr},
        {"parts not a list", level(R"({"allScenePartDict": {"A": {}}})"),
         R"(["A"]: expected an array or null)", nullptr},
        {"tile not an object", level(R"({"mapData": {"One": {"0,0": 7}}})"), R"(["0,0"]: expected an object)",
         nullptr},
        {"BigName as a number", R"({"BigName": 7})", R"(pack["BigName"]: expected text or null)", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Looks at the first character, which is the terminating zero for an empty text.
        if (*c.error)
        {
            // The matcher runs the callable itself to catch the exception, so the conversion is
            // wrapped in a lambda and not called here. A substring match leaves room for whatever
            // else the message holds.
            EXPECT_THAT([&] { ConvertOne(c.pack); }, ThrowsMessage<std::runtime_error>(HasSubstr(c.error)));
            // Refusal rows end here because their check is empty, and calling an empty
            // std::function throws.
            continue;
        }
        std::unique_ptr<LevelMapFile> pack = ConvertOne(c.pack);
        ASSERT_NE(pack, nullptr);
        ASSERT_NE(pack->GetLevelData("7-1"), nullptr);
        c.check(*pack->GetLevelData("7-1"));
    }
}

TEST(CopyEngine, ConvertsTheResourceFolderIntoPackFiles)
{
    const ScratchDir scratch("copy_engine");
    const fs::path root = scratch.Path();
    fs::create_directories(root / "Data");
    // The source is named old7.json but the result is looked up as 7.json: the output takes its
    // name from BigName, not from the source file.
    JsonHelper::WriteFile((root / "Data" / "old7.json").string(), kOldPack);
    // The resource root and the save folder are static state shared by the whole test program, so
    // the old root is kept to be put back.
    fs::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    LevelFileMgr::SetSaveFolder((root / "out").string());

    CopyEngine::CopyJsonToMessagePack();

    // Put back before the assertions: a failing ASSERT returns from the test at once and would
    // leave later tests with this scratch folder as their root.
    Resources::SetRoot(previousRoot);
    LevelFileMgr::SetSaveFolder("");
    std::string bytes;
    ASSERT_TRUE(JsonHelper::ReadFile((root / "out" / "7.json").string(), bytes));
    // The span only points into the string, so bytes has to outlive the decoding.
    auto pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_NE(pack, nullptr);
    // Both levels count, including 7-2, whose members were all null.
    EXPECT_EQ(pack->levelData->size(), 2u);
}

TEST(LegacyLevelFile, InitOldSplitsTheAllLevelsFileIntoPacksAndModify32To10SetsTheOrders)
{
    const ScratchDir scratch("legacy_level_file");
    const fs::path root = scratch.Path();
    fs::create_directories(root / "Level");
    fs::create_directories(root / "Data");
    // The levels of pack 3 stand on either side of 4-2, and BigName is null, so the packs can be
    // told apart only by the part of each level name before the dash.
    JsonHelper::WriteFile((root / "Level" / "LevelFile.json").string(),
                          R"({"BigName": null, "levelData": {"3-1": {}, "4-2": {}, "3-2": {}}})");
    // Both parts start with order 3 in different scenes, which shows below that Scene1 changes to
    // 10 while Scene2 keeps 3.
    JsonHelper::WriteFile((root / "Data" / "32.json").string(),
                          R"({"BigName": "32", "levelData": {"32-1": {"allScenePartDict": {"Scene1": [
                             {"name": "a", "o": 3}], "Scene2": [{"name": "b", "o": 3}]}}}})");
    fs::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    LevelFileMgr::SetSaveFolder((root / "out").string());

    LevelFileMgr::InitOld();
    // Taken before Modify32To10 runs, so the comparison below reflects the split made by InitOld
    // alone.
    std::map<std::string, std::vector<std::string>> index = LevelFileMgr::GetAllLevelStringFile();
    LevelFileMgr::Modify32To10();

    Resources::SetRoot(previousRoot);
    LevelFileMgr::SetSaveFolder("");
    EXPECT_EQ(index,
              (std::map<std::string, std::vector<std::string>>{{"3", {"3-1", "3-2"}}, {"4", {"4-2"}}}));
    std::string bytes;
    ASSERT_TRUE(JsonHelper::ReadFile((root / "out" / "32.json").string(), bytes));
    auto pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_NE(pack, nullptr);
    ISOMapFile* level = pack->GetLevelData("32-1");
    EXPECT_EQ(level->GetScenePart("Scene1")[0]->o, 10);
    EXPECT_EQ(level->GetScenePart("Scene2")[0]->o, 3);
    // Empties the static pack table so these packs do not reach the next test.
    LevelFileMgr::Clear();
}
