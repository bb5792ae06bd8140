// levelc compile on tiny sources: one valid level, and one broken copy of it per rule.
#include "support/ScratchDir.h"
#include "tests/tools/levelc/LevelcRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Line numbers matter: the error cases below replace lines by number.
const std::vector<std::string> kBase = {
    "# a small valid level",            // 1
    "[colours]",                        // 2
    "g 1 grass",                        // 3
    "m 2 meadow",                       // 4
    "s 3 sand",                         // 5
    "[ground]",                         // 6
    "g g g g m m m m",                  // 7
    "g g g g m m m m",                  // 8
    "gggg mmmm",                        // 9: letters may be grouped in words
    "g g g g m m m m",                  // 10
    "s s s s s s s s",                  // 11
    "ssssssss",                         // 12
    "g g g g m m m m",                  // 13
    "g g g g m m m m",                  // 14
    "[Two]",                            // 15
    "2x2 1,1 1   # a farmhouse",        // 16
    "1x1 5,5 2",                        // 17
    "1x1 6,0 3",                        // 18
    "# spare tile",                     // 19
    "[Scene1]",                         // 20
    "house_big on 1,1",                 // 21
    "tree_oak on 5,5 scale 0.8",        // 22
    "bush on 6,0 at 6.25,0.5 order 12", // 23
    "# spare decoration",               // 24
    "[Three]",                          // 25
    "1x1 1,1 1",                        // 26
    "1x1 2,5 2",                        // 27
    "1x1 7,7 3",                        // 28
    "[Scene2]",                         // 29
    "sheep on 1,1",                     // 30
    "cow on 2,5 offset 0.1,-0.1",       // 31
    "dog on 7,7",                       // 32
};

// Lets one replaced entry of kBase grow into many file lines: 25 copies of "junk!\n" push the real
// level down by 25 lines.
std::string Repeated(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// Gives each test its own scratch folder with sources in "levels" and packs in "out". A test
// writes sources with WriteLevel, runs the real tool with Compile, and reads the resulting pack
// back as JSON with Dump.
class LevelcCompile : public ::testing::Test
{
protected:
    // Only "levels" is made here; "out" is left for levelc to create, so a missing pack there
    // means that none was written.
    void SetUp() override { fs::create_directories(root_ / "levels"); }

    // Entry i lands on file line i + 1, which is what ties the numbers beside kBase to those in
    // error messages. An existing file is overwritten, and a subfolder in the name must already
    // exist.
    void WriteLevel(const std::string& file, const std::vector<std::string>& lines) const
    {
        std::ofstream out(root_ / "levels" / file);
        for (const std::string& line : lines)
            out << line << '\n';
    }

    LevelcResult Compile() const { return CompileFolder(root_ / "levels"); }

    // Takes the folder as a parameter so that a test can pass one that does not exist. No atlas
    // folder is given, so sprite names are checked against the art notes.
    LevelcResult CompileFolder(const fs::path& levels) const
    {
        const std::string content = std::string(ISO_SOURCE_DIR) + "/content";
        return RunLevelc("compile " + Quote(levels.string()) + " " + Quote((root_ / "out").string()) +
                         " --palette " + Quote(content + "/palette/palette.json") + " --art-readme " +
                         Quote(content + "/art/README.md"));
    }

    nlohmann::json Dump(const std::string& pack) const
    {
        LevelcResult dump = RunLevelc("dump " + Quote((root_ / "out" / pack).string()), false);
        EXPECT_EQ(dump.exitCode, 0);
        // With exceptions switched off, bad JSON gives a discarded value instead of a throw.
        // Callers therefore check is_object before they look inside.
        return nlohmann::json::parse(dump.output, nullptr, false);
    }

    // Must stay declared before root_, which is initialised from its path; members are built in
    // declaration order.
    const ScratchDir scratch_{"levelc_compile"};
    const fs::path root_ = scratch_.Path();
};
} // namespace

// Follows one good level through compile and dump, and samples each kind of content: ground
// letters, raised tiles, and decorations placed by link, by explicit point and by offset.
TEST_F(LevelcCompile, ValidLevelBecomesAPackWithTilesLinksAndPlacedDecorations)
{
    // The file name carries the identity: "9-1" is the level, and the part before the dash names
    // the pack, 9.bytes.
    WriteLevel("9-1.lvl", kBase);
    LevelcResult result = Compile();
    // Fatal on purpose: without a pack the lookups below would have nothing to read.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A pack of one level does not fill a block of the world map.
    EXPECT_NE(result.output.find("warning: pack 9 has 1 levels"), std::string::npos) << result.output;

    nlohmann::json pack = Dump("9.bytes");
    ASSERT_TRUE(pack.is_object());
    EXPECT_EQ(pack["BigName"], "9");
    const nlohmann::json& level = pack["levelData"]["9-1"];
    const nlohmann::json& ground = level["mapData"]["One"];
    // 8 rows of 8 letters, keyed "column,row", so "7,0" is the right end of the first row.
    ASSERT_EQ(ground.size(), 64u);
    EXPECT_EQ(ground["7,0"]["colorName"], "meadow"); // row 0, last letter
    EXPECT_EQ(ground["0,4"]["num"], 3);              // row 4 is sand
    EXPECT_EQ(ground["3,2"]["colorName"], "grass");  // a row written as two words of four
    EXPECT_EQ(level["mapData"]["Two"]["1,1"]["type"], "2x2");
    EXPECT_EQ(level["mapData"]["Three"]["7,7"]["num"], 3);

    const nlohmann::json& parts = level["allScenePartDict"]["Scene1"];
    ASSERT_EQ(parts.size(), 3u);
    // Centre of the 2 x 2 footprint at 1,1: ISOto2D(2, 2).
    EXPECT_EQ(parts[0]["name"], "house_big");
    // The expected points fit x = (gx - gy) / 2 and y = -(gx + gy) * 0.2890625. For 2,2 that is 0
    // and -4 * 0.2890625 = -1.15625.
    EXPECT_FLOAT_EQ(parts[0]["x"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(parts[0]["y"].get<float>(), -1.15625f);
    // The link names the anchor of the tile, not the centre at which the decoration stands.
    EXPECT_EQ(parts[0]["linkTile"], "1,1");
    EXPECT_FLOAT_EQ(parts[1]["s"].get<float>(), 0.8f);
    // An explicit point: ISOto2D(6.25, 0.5), with its order.
    EXPECT_FLOAT_EQ(parts[2]["x"].get<float>(), 2.875f);
    // x is (6.25 - 0.5) / 2 = 2.875 and y is -6.75 * 0.2890625 = -1.951171875.
    EXPECT_FLOAT_EQ(parts[2]["y"].get<float>(), -1.951171875f);
    EXPECT_EQ(parts[2]["o"], 12);
    // "at" moves only the picture; the link stays on the tile named by "on".
    EXPECT_EQ(parts[2]["linkTile"], "6,0");
    const nlohmann::json& upper = level["allScenePartDict"]["Scene2"];
    ASSERT_EQ(upper.size(), 3u);
    // 2.5 + 0.1, 5.5 - 0.1 -> ISOto2D(2.6, 5.4).
    EXPECT_FLOAT_EQ(upper[1]["x"].get<float>(), -1.4f);
    EXPECT_FLOAT_EQ(upper[1]["y"].get<float>(), -8.0f * 0.2890625f);
}

// Each case changes a few lines of the valid level, so the expected message can be traced to that
// change. A case passes only if levelc exits with 1, prints the message and leaves no pack behind.
TEST_F(LevelcCompile, BrokenSourcesAreRefusedNamingFileAndLine)
{
    struct Case
    {
        const char* what;
        // Edits replace lines and never insert them, so the other line numbers hold. The exception
        // is a text with line breaks of its own, as in the "not a level at all" case.
        std::vector<std::pair<int, std::string>> edits; // line number -> new text
        std::string expected;                           // "FILE:LINE: message", or a part of it
        // The default spares nearly all cases from naming a file; only the last one, which is
        // about the name itself, sets it.
        const char* file = "9-1.lvl";
    };
    const Case cases[] = {
        {"overlap",
         {{19, "1x1 2,2 4"}},
         "9-1.lvl:19: scene tile 1x1 at 2,2 overlaps 2x2 at 1,1 (line 16) on layer Two"},
        {"border", {{19, "2x2 7,6 4"}}, "9-1.lvl:19: scene tile 2x2 at 7,6 reaches outside the 8 x 8 grid"},
        {"negative anchor", {{19, "1x1 -1,3 4"}}, "9-1.lvl:19: scene tile 1x1 at -1,3 reaches outside"},
        {"link to no tile",
         {{24, "bush on 4,4"}},
         "9-1.lvl:24: [Scene1] decoration bush links to 4,4, but no tile"},
        {"link inside a footprint", {{24, "bush on 2,2"}}, "(the tile covering it is anchored at 1,1)"},
        {"link to the other layer",
         {{31, "cow on 5,5"}},
         "9-1.lvl:31: [Scene2] decoration cow links to 5,5, but no tile of layer Three"},
        {"gap in numbers", {{5, "s 4 sand"}}, "9-1.lvl:6: the ground skips number 3"},
        {"gap on a raised layer", {{28, "1x1 7,7 4"}}, "9-1.lvl:25: layer Three skips number 3"},
        {"number above 30", {{5, "s 31 sand"}}, "9-1.lvl:5: colour number 31 is outside 1 to 30"},
        {"too few colours",
         {{18, "1x1 6,0 2"}},
         "9-1.lvl:15: layer Two uses 2 colour numbers; a layer needs 3 to 12"},
        {"unknown colour", {{4, "m 2 grassy"}}, "9-1.lvl:4: unknown colour 'grassy'"},
        {"colour twice", {{4, "m 2 grass"}}, "9-1.lvl:4: colour grass already has a number on line 3"},
        {"unknown sprite", {{22, "tree_oaky on 5,5"}}, "9-1.lvl:22: unknown sprite 'tree_oaky'"},
        {"another pack's sprite", {{22, "balloon on 5,5"}}, "9-1.lvl:22: unknown sprite 'balloon'"},
        {"letter not in the legend",
         {{7, "g g g g m m m x"}},
         "9-1.lvl:7: letter x at cell 7,0 is not in [colours]"},
        {"short row", {{8, "g g g g m m m"}}, "9-1.lvl:8: a ground row holds 8 colour letters"},
        {"tile without decoration",
         {{23, "# none"}},
         "9-1.lvl:18: scene tile 1x1 at 6,0 of layer Two carries no decoration"},
        {"look-alike buttons",
         {{23, "tree_oak on 6,0"}},
         "9-1.lvl:23: numbers 2 and 3 of layer Two would both show tree_oak"},
        {"unknown setting",
         {{22, "tree_oak on 5,5 size 2"}},
         "9-1.lvl:22: unknown decoration setting 'size'"},
        {"bad scale", {{22, "tree_oak on 5,5 scale 0"}}, "9-1.lvl:22: bad value '0' for 'scale'"},
        {"position that is no number", {{22, "tree_oak at nan,1"}}, "9-1.lvl:22: bad value 'nan,1' for 'at'"},
        {"decoration off the grid",
         {{22, "tree_oak on 5,5 offset 3,0"}},
         "9-1.lvl:22: decoration tree_oak stands outside"},
        {"unknown footprint", {{17, "4x1 5,5 2"}}, "9-1.lvl:17: unknown scene tile '4x1'"},
        {"unknown section", {{29, "[Scene3]"}}, "9-1.lvl:29: unknown section [Scene3]"},
        {"section twice",
         {{25, "[Scene2]"}},
         "9-1.lvl:29: section [Scene2] appears twice (first on line 25)"},
        {"not a level at all", {{1, Repeated("junk!\n", 25)}}, "9-1.lvl:20: too many errors"},
        {"level number off the map", {}, "9-17.lvl: the file name must be the level name", "9-17.lvl"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Start from an empty folder: otherwise the 9-1.lvl of the case before would be compiled
        // along with the 9-17.lvl of the last case.
        fs::remove_all(root_ / "levels");
        fs::create_directories(root_ / "levels");
        // A fresh copy each time, so edits do not pile up from case to case.
        std::vector<std::string> lines = kBase;
        for (const auto& [line, text] : c.edits)
            lines[line - 1] = text;
        // Edits count lines from 1 and the vector from 0, hence the - 1 above.
        WriteLevel(c.file, lines);
        LevelcResult result = Compile();
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
        // "out" is not cleared between cases, so a pack written by mistake in one case also fails
        // the cases after it.
        EXPECT_FALSE(fs::exists(root_ / "out" / "9.bytes"));
    }
}

// Compiles the same level with different colours for number 3 and expects only the one too close
// to the look of an unpainted tile to fail.
TEST_F(LevelcCompile, AGroundColourThatLooksLikeAnUnpaintedTileIsRefused)
{
    // Near white reads apart through the unpainted tile's ring; a pale grey between the ground and
    // its ring reads apart from neither.
    std::ifstream shipped(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json");
    // Extends a copy of the shipped palette, so its own names such as snow and cream remain usable
    // beside the two added here.
    nlohmann::json palette = nlohmann::json::parse(shipped);
    palette["fog"] = {220, 217, 210};
    palette["chalk"] = {250, 248, 243};
    const fs::path file = root_ / "palette.json";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // levelc opens it.
    std::ofstream(file) << palette.dump();
    const std::string content = std::string(ISO_SOURCE_DIR) + "/content";
    // Runs levelc directly instead of through Compile, because it needs the extended palette and
    // not the shipped one.
    auto compile = [&](const std::string& colour)
    {
        std::vector<std::string> lines = kBase;
        lines[4] = "s 3 " + colour;
        WriteLevel("9-1.lvl", lines);
        return RunLevelc("compile " + Quote((root_ / "levels").string()) + " " +
                         Quote((root_ / "out").string()) + " --palette " + Quote(file.string()) +
                         " --art-readme " + Quote(content + "/art/README.md"));
    };
    LevelcResult refused = compile("fog");
    EXPECT_EQ(refused.exitCode, 1);
    // The text is matched up to the measured difference and again after it, so the figure itself
    // is not fixed by the test.
    EXPECT_NE(refused.output.find("9-1.lvl:5: colour fog looks like an unpainted tile: its colour difference "
                                  "from the unpainted ground and its ring is "),
              std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find(", at least 20"), std::string::npos) << refused.output;
    // All three are light colours that must pass, which keeps the rule from turning into a ban on
    // anything pale.
    for (const char* light : {"chalk", "snow", "cream"})
        EXPECT_EQ(compile(light).exitCode, 0) << light;
}

// A pair of ground colours that only some players confuse is a warning: the level still compiles,
// and the output carries one line for each such pair and simulation.
TEST_F(LevelcCompile, GroundColoursThatReadAlikeUnderASimulationAreReportedNotRefused)
{
    struct Case
    {
        const char* what;
        std::pair<int, std::string> edit;  // line number -> new text
        // Kept without the common prefix and closing words, which the loop strips from the output
        // or adds to the expectation.
        std::vector<std::string> expected; // every colour-blind line, in order
    };
    const Case cases[] = {
        {"wheat beside meadow, apart except for deuteranopes",
         {5, "s 3 wheat"},
         {"9-1, layer One (ground): colours 2 (meadow) and 3 (wheat) differ by ΔE 4.6 under deuteranopia, "
          "below 10"}},
        {"lemon beside sand, apart except for tritanopes",
         {4, "m 2 lemon"},
         {"9-1, layer One (ground): colours 2 (lemon) and 3 (sand) differ by ΔE 6.2 under tritanopia, below "
          "10"}},
        {"grass, meadow and sand read apart under every simulation", {1, "# passes"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = kBase;
        lines[c.edit.first - 1] = c.edit.second;
        WriteLevel("9-1.lvl", lines);
        LevelcResult result = Compile();
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(fs::exists(root_ / "out" / "9.bytes"));
        std::vector<std::string> reported;
        std::istringstream output(result.output);
        const std::string prefix = "levelc compile: colour-blind: ";
        // rfind with position 0 tests only the start of the line, so other warnings, such as the
        // one about a pack with few levels, are passed over.
        for (std::string line; std::getline(output, line);)
            if (line.rfind(prefix, 0) == 0)
                reported.push_back(line.substr(prefix.size()));
        std::vector<std::string> expected;
        for (const std::string& line : c.expected)
            expected.push_back(line + " (the glyphs tell them apart)");
        // Comparing the whole lists catches an extra, a missing or a reordered line, which a
        // search for each text would not.
        EXPECT_EQ(reported, expected) << result.output;
    }
}

// Covers errors that belong to no single source line: a level defined twice, a source folder that
// does not exist, and an option levelc does not know.
TEST_F(LevelcCompile, TwoFilesForOneLevelAndBadArgumentsAreRefused)
{
    WriteLevel("9-1.lvl", kBase);
    // The second copy sits in a subfolder, since one folder cannot hold two files of the same
    // name. It also shows that compile looks below the top folder.
    fs::create_directories(root_ / "levels" / "again");
    WriteLevel("again/9-1.lvl", kBase);
    LevelcResult result = Compile();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("level 9-1 is also defined by"), std::string::npos) << result.output;

    LevelcResult missing = CompileFolder(root_ / "nowhere");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("nowhere: not a folder"), std::string::npos) << missing.output;

    // "a" and "b" only fill the two positional places; the complaint must be about the option.
    LevelcResult option = RunLevelc("compile a b --colour x");
    EXPECT_EQ(option.exitCode, 1);
    EXPECT_NE(option.output.find("unknown option --colour"), std::string::npos) << option.output;
}

TEST_F(LevelcCompile, AtlasFolderScopesPackSpritesAndNeedsTheColourBlocks)
{
    const fs::path atlases = root_ / "MapAtlas";
    fs::create_directories(atlases);
    // The three ground colours of kBase are listed among the sprites because a colour needs a
    // drawn block too; dune is left out on purpose.
    std::ofstream(atlases / "Tile.json")
        << R"({"sprites": {"grass": {}, "meadow": {}, "sand": {}, "house_big": {}, "tree_oak": {}, "bush": {}, "sheep": {},
           "cow": {}, "dog": {}}})";
    std::ofstream(atlases / "9Map.json") << R"({"sprites": {"balloon": {}}})";
    std::vector<std::string> lines = kBase;
    // The vector is edited again below, so this balloon line ends up in both files.
    lines[22 - 1] = "balloon on 5,5";
    WriteLevel("9-1.lvl", lines);
    // Changed after 9-1.lvl was written, so only 8-1.lvl uses dune.
    lines[5 - 1] = "s 3 dune";
    WriteLevel("8-1.lvl", lines);
    const std::string content = std::string(ISO_SOURCE_DIR) + "/content";
    LevelcResult result = RunLevelc(
        "compile " + Quote((root_ / "levels").string()) + " " + Quote((root_ / "out").string()) +
        " --palette " + Quote(content + "/palette/palette.json") + " --atlas-dir " + Quote(atlases.string()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("8-1.lvl:22: unknown sprite 'balloon'"), std::string::npos) << result.output;
    // A palette colour the atlas draws no block of would leave its tiles blank.
    EXPECT_NE(result.output.find("8-1.lvl:5: unknown colour 'dune'"), std::string::npos) << result.output;
    // One run handles both files. The good level must not appear in the errors, even though the
    // run as a whole fails.
    EXPECT_EQ(result.output.find("9-1.lvl"), std::string::npos) << result.output;
}

// Without drawn atlases the art notes are the list of names: they must know every decoration the
// art step draws, in the shared atlas and in each pack's own.
TEST_F(LevelcCompile, ArtNotesKnowEveryDecorationOfTheAtlases)
{
    // Atlas sprites that are no decorations: the ground and, added below, the block of each
    // palette colour.
    std::set<std::string> notDecorations = {"ground"};
    {
        std::ifstream in(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json");
        const nlohmann::json palette = nlohmann::json::parse(in);
        for (auto it = palette.begin(); it != palette.end(); ++it)
            notDecorations.insert(it.key());
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(std::string(ISO_RESOURCES_DIR) + "/MapAtlas"))
    {
        if (entry.path().extension() != ".json")
            continue;
        const std::string atlas = entry.path().stem().string();
        // The shared atlas is tried as pack 9. The others lose their last three letters, so
        // "40Map" gives pack "40".
        const std::string pack = atlas == "Tile" ? "9" : atlas.substr(0, atlas.size() - 3);
        std::ifstream in(entry.path());
        const nlohmann::json index = nlohmann::json::parse(in);
        std::vector<std::string> decorations;
        const nlohmann::json& sprites = index.at("sprites");
        for (auto it = sprites.begin(); it != sprites.end(); ++it)
        {
            const std::string& name = it.key();
            // Leaves out names by shape: "num" plus one character, anything starting with
            // "glyph_", and three-character names with an x in the middle, such as "2x2". What
            // remains must be known as a decoration.
            const bool digit = name.size() == 4 && name.rfind("num", 0) == 0;
            const bool glyph = name.rfind("glyph_", 0) == 0;
            const bool placeholder = name.size() == 3 && name[1] == 'x';
            // Linking them all to 1,1 is enough, as that anchor holds a tile on layer Two and
            // several decorations may share a tile.
            if (!digit && !glyph && !placeholder && !notDecorations.contains(name))
                decorations.push_back(name + " on 1,1");
        }
        // At the end of [Scene1], so the buttons keep their first decorations.
        std::vector<std::string> lines = kBase;
        lines.insert(lines.begin() + 24, decorations.begin(), decorations.end());
        // One level for each atlas keeps a pack's own sprites in that pack, since those of another
        // pack are refused.
        WriteLevel(pack + "-1.lvl", lines);
        ++files;
    }
    // Requires at least two indexes, so an empty or half-built folder cannot pass by having
    // nothing to check.
    ASSERT_GT(files, 1);
    LevelcResult result = Compile();
    EXPECT_EQ(result.exitCode, 0) << result.output;
}
