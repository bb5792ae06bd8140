// The packs the build compiled from content/levels, read back through levelc dump.
#include "support/ScratchDir.h"
#include "tests/tools/levelc/LevelcRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Pack id -> level numbers, from the source file names ("40-1.lvl").
std::map<std::string, std::set<int>> SourcePacks()
{
    std::map<std::string, std::set<int>> packs;
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(ISO_SOURCE_DIR) + "/content/levels"))
    {
        if (entry.path().extension() != ".lvl")
            continue;
        const std::string name = entry.path().stem().string();
        const std::size_t dash = name.find('-');
        // "40-12.lvl" adds 12 to pack "40". std::stoi throws when no number follows the dash, so a
        // misnamed source fails the test instead of being skipped.
        packs[name.substr(0, dash)].insert(std::stoi(name.substr(dash + 1)));
    }
    return packs;
}

std::set<std::string> PaletteNames()
{
    std::ifstream in(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json");
    const nlohmann::json palette = nlohmann::json::parse(in);
    std::set<std::string> names;
    // The top-level keys of the palette are the colour names that tiles refer to; the values are
    // not looked at.
    for (auto it = palette.begin(); it != palette.end(); ++it)
        names.insert(it.key());
    return names;
}

// The bucket capacity of the economy table: full buckets must finish any level.
int BucketCapacity()
{
    std::ifstream in(std::string(ISO_SOURCE_DIR) + "/content/tables/global.csv");
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    std::istringstream names(header), values(row);
    // Walks the header and the first data row in step, so a value is found by its column's name,
    // not by its position. Cells are split at every comma, so the columns up to this one must not
    // contain quoted commas.
    for (std::string name, value; std::getline(names, name, ',') && std::getline(values, value, ',');)
        if (name == "bucket_upperlimit")
            return std::stoi(value);
    // Zero means the column or the file was not found, and the caller asserts that the capacity is
    // above zero.
    return 0;
}

// Level numbers of a square block in the top-left corner of a map four cells wide, numbered row by
// row from 1. Block(2) gives 1, 2, 5, 6 and Block(4) gives 1 to 16.
std::set<int> Block(int side)
{
    std::set<int> cells;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            cells.insert(row * 4 + col + 1);
    return cells;
}

// Numbers 1..k without gaps, 3 <= k <= 12.
void ExpectNumbering(const std::set<int>& numbers, const std::string& where)
{
    EXPECT_GE(numbers.size(), 3u) << where;
    EXPECT_LE(numbers.size(), 12u) << where;
    // A set iterates in ascending order, so comparing with a running count finds gaps: {1, 2, 4}
    // fails at 4, where 3 is expected.
    int expected = 1;
    for (int num : numbers)
        EXPECT_EQ(num, expected++) << where;
}

void ExpectPlayableLevel(const nlohmann::json& level, const std::string& name,
                         const std::set<std::string>& palette, int capacity)
{
    const nlohmann::json& layers = level["mapData"];
    // These keys must be known to exist before they are read below, because operator[] on a const
    // json object does not add a missing key and must not be used with one. A failed ASSERT leaves
    // only this function, so the caller goes on to the next level.
    ASSERT_TRUE(layers.contains("One") && layers.contains("Two") && layers.contains("Three")) << name;
    // Each tile counts as one unit of paint across all three layers. The ground takes 64 of them,
    // so a capacity of 100 would leave 36 for Two and Three together.
    EXPECT_LE(layers["One"].size() + layers["Two"].size() + layers["Three"].size(),
              static_cast<std::size_t>(capacity))
        << name << ": more tiles than full buckets paint";
    std::set<int> groundNumbers;
    std::map<int, std::string> colourOf;
    ASSERT_EQ(layers["One"].size(), 64u) << name;
    for (const auto& [cell, tile] : layers["One"].items())
    {
        groundNumbers.insert(tile["num"].get<int>());
        const std::string colour = tile["colorName"];
        EXPECT_TRUE(palette.contains(colour)) << name << " " << cell << " " << colour;
        // emplace keeps the first colour seen for a number, so a later tile with the same number
        // and another colour fails the comparison. Two numbers sharing one colour are not rejected
        // here.
        auto [it, added] = colourOf.emplace(tile["num"].get<int>(), colour);
        EXPECT_EQ(it->second, colour) << name << ": one number, one colour";
    }
    ExpectNumbering(groundNumbers, name + " One");

    // Each raised layer is paired with the scene that decorates it. The ground layer has no such
    // pairing and is not checked for decorations.
    const std::pair<const char*, const char*> raised[] = {{"Two", "Scene1"}, {"Three", "Scene2"}};
    for (const auto& [layerKey, sceneKey] : raised)
    {
        const nlohmann::json& tiles = layers[layerKey];
        std::set<int> numbers;
        for (const auto& [cell, tile] : tiles.items())
            numbers.insert(tile["num"].get<int>());
        ExpectNumbering(numbers, name + " " + layerKey);
        std::set<std::string> dressed;
        for (const nlohmann::json& part : level["allScenePartDict"][sceneKey])
        {
            // A link that is not a string, such as null, is treated like an empty one: the part
            // belongs to no tile, which is allowed.
            const std::string link = part["linkTile"].is_string() ? part["linkTile"].get<std::string>() : "";
            EXPECT_TRUE(link.empty() || tiles.contains(link)) << name << " " << sceneKey << " " << link;
            dressed.insert(link);
        }
        // The loop above checks that links lead to real tiles; this one checks the other
        // direction, that every tile has at least one part linked to it.
        for (const auto& [cell, tile] : tiles.items())
            EXPECT_TRUE(dressed.contains(cell))
                << name << " " << layerKey << " " << cell << " has no decoration";
    }
}
} // namespace

TEST(ShippedPacks, EveryPackDumpsWithItsLevelsOnAMapBlockAndPlayableLayers)
{
    const std::map<std::string, std::set<int>> packs = SourcePacks();
    ASSERT_TRUE(packs.contains("40")) << "the tutorial pack";
    const std::set<std::string> palette = PaletteNames();
    const int capacity = BucketCapacity();
    ASSERT_GT(capacity, 0);
    for (const auto& [id, cells] : packs)
    {
        SCOPED_TRACE("pack " + id);
        // A pack has to fill a whole 2x2, 3x3 or 4x4 block, so it has 4, 9 or 16 levels. Levels 1
        // to 4 would be refused, since the 2x2 block is 1, 2, 5, 6.
        EXPECT_TRUE(cells == Block(2) || cells == Block(3) || cells == Block(4));
        LevelcResult dump =
            RunLevelc("dump " + Quote(std::string(ISO_RESOURCES_DIR) + "/Data/" + id + ".bytes"));
        ASSERT_EQ(dump.exitCode, 0) << dump.output;
        nlohmann::json pack = nlohmann::json::parse(dump.output);
        EXPECT_EQ(pack["BigName"], id);
        // Equal counts here and the name checks below together mean that the pack holds exactly
        // the levels of its sources, with no extras.
        ASSERT_EQ(pack["levelData"].size(), cells.size());
        for (int cell : cells)
        {
            const std::string name = id + "-" + std::to_string(cell);
            ASSERT_TRUE(pack["levelData"].contains(name)) << name;
            ExpectPlayableLevel(pack["levelData"][name], name, palette, capacity);
        }
    }
}

TEST(ShippedPacks, FirstTutorialPictureIsGentle)
{
    LevelcResult dump = RunLevelc("dump " + Quote(std::string(ISO_RESOURCES_DIR) + "/Data/40.bytes"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // The level is copied out by value, because the parsed document is a temporary that is gone
    // after this statement.
    const nlohmann::json level = nlohmann::json::parse(dump.output)["levelData"]["40-1"];
    std::set<std::string> colours;
    std::set<int> numbers;
    for (const auto& [cell, tile] : level["mapData"]["One"].items())
    {
        colours.insert(tile["colorName"].get<std::string>());
        numbers.insert(tile["num"].get<int>());
    }
    EXPECT_LE(colours.size(), 4u);
    EXPECT_TRUE(numbers.contains(1) && numbers.contains(2));
    // Stricter than ExpectPlayableLevel, which accepts parts without a link: in this picture each
    // part must belong to a tile.
    for (const char* scene : {"Scene1", "Scene2"})
        for (const nlohmann::json& part : level["allScenePartDict"][scene])
            EXPECT_TRUE(part["linkTile"].is_string() && !part["linkTile"].get<std::string>().empty());
}

TEST(ShippedPacks, ColourBlindReportNamesLevelLayerNumbersAndSimulation)
{
    const ScratchDir out{"shipped_colour_blind"};
    const std::string resources = ISO_RESOURCES_DIR;
    // Compiles into a scratch folder, because the report is read from the command's output and the
    // build's own packs should stay untouched.
    LevelcResult result =
        RunLevelc("compile " + Quote(std::string(ISO_SOURCE_DIR) + "/content/levels") + " " +
                  Quote(out.Path().string()) + " --atlas-dir " + Quote(resources + "/MapAtlas"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The groups capture the level, the two colour numbers and the simulation, in that order.
    const std::regex line(
        R"(levelc compile: colour-blind: (\d+-\d+), layer One \(ground\): colours (\d+) \(\w+\) and )"
        R"((\d+) \(\w+\) differ by ΔE \d+\.\d under (protanopia|deuteranopia|tritanopia), below 10 )"
        R"(\(the glyphs tell them apart\))");
    const std::map<std::string, std::set<int>> packs = SourcePacks();
    std::set<std::string> reported;
    std::istringstream output(result.output);
    for (std::string text; std::getline(output, text);)
    {
        // Other compiler messages are skipped, but a line that mentions colour-blind must match
        // the pattern from end to end, so a change of wording fails the test.
        if (text.find("colour-blind") == std::string::npos)
            continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        const std::string level = m[1];
        const std::string pack = level.substr(0, level.find('-'));
        // For "40-2" the pack is "40", and the text after its two characters and the dash is "2".
        // The contains check comes first because at() throws for an unknown pack.
        EXPECT_TRUE(packs.contains(pack) && packs.at(pack).contains(std::stoi(level.substr(pack.size() + 1))))
            << text;
        // Every reported number has a glyph in the colour-blind mode.
        EXPECT_LT(std::stoi(m[2]), std::stoi(m[3])) << text;
        EXPECT_LE(std::stoi(m[3]), 12) << text;
        // Builds entries such as "40-2 2-4 deuteranopia", the form the checks below look for.
        reported.insert(level + " " + std::string(m[2]) + "-" + std::string(m[3]) + " " + std::string(m[4]));
    }
    // The windmill picture's wheat and meadow merge for deuteranopes; the first tutorial picture
    // reads apart for everyone.
    EXPECT_TRUE(reported.contains("40-2 2-4 deuteranopia")) << result.output;
    // rfind with position 0 tests only for a prefix. The space after "40-1" keeps a level such as
    // 40-10 from matching.
    for (const std::string& entry : reported)
        EXPECT_NE(entry.rfind("40-1 ", 0), 0u) << entry;
}
