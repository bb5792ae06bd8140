// levelc encode keeps the rules of compile: a pack written from its JSON form plays like one
// compiled from sources, or is refused naming what the game could not show.
#include "tests/tools/levelc/LevelcRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace
{
// Dumps a shipped pack to JSON once for each test. Encode then alters a copy, writes it to the
// scratch folder and runs levelc on it, so a test only has to say what it changes.
class LevelcEncode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("iso_levelc_encode_" + std::to_string(getpid()));
        fs::create_directories(folder_);
        const LevelcResult dump = RunLevelc("dump " + Quote(Shipped()), false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on an
        // empty pack_.
        ASSERT_EQ(dump.exitCode, 0);
        // ordered_json keeps the keys in the order of the dump. Plain json would sort them, and
        // the byte comparison depends on that order.
        pack_ = nlohmann::ordered_json::parse(dump.output);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Shipped() { return std::string(ISO_RESOURCES_DIR) + "/Data/40.bytes"; }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // Encodes the shipped pack after `change`, against the build's atlases and the palette.
    LevelcResult Encode(const std::function<void(nlohmann::ordered_json&)>& change,
                        const std::string& flags = "")
    {
        // Works on a copy, so one case's change does not reach the next.
        nlohmann::ordered_json pack = pack_;
        change(pack);
        std::ofstream(Path("pack.json")) << pack.dump();
        // Removes the result of an earlier call, so a pack.bytes found afterwards was written by
        // this run.
        fs::remove(Path("pack.bytes"));
        return RunLevelc("encode " + Quote(Path("pack.json")) + " " + Quote(Path("pack.bytes")) +
                         " --atlas-dir " + Quote(std::string(ISO_RESOURCES_DIR) + "/MapAtlas") +
                         " --palette " +
                         Quote(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json") + " " + flags);
    }

    nlohmann::ordered_json pack_;
    fs::path folder_;
};

// Binary mode matters: text mode may translate line ends on some platforms and change the bytes.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// Dump followed by encode must lose nothing, so the unchanged JSON has to give the shipped file
// again.
TEST_F(LevelcEncode, AShippedPackEncodesBackToTheSameBytes)
{
    const LevelcResult result = Encode([](nlohmann::ordered_json&) {});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
    EXPECT_TRUE(ReadAll(Path("pack.bytes")) == ReadAll(Shipped()));
}

TEST_F(LevelcEncode, WhatCompileRefusesIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* message;
    };
    // Returns a reference into the pack it is given, so the cases edit that pack in place.
    auto level = [](nlohmann::ordered_json& pack) -> nlohmann::ordered_json&
    { return pack["levelData"]["40-1"]; };
    const Case cases[] = {
        {"a decoration linked to a missing tile",
         [&](nlohmann::ordered_json& p) { level(p)["allScenePartDict"]["Scene1"][0]["linkTile"] = "7,7"; },
         "pack.json: 40-1: [Scene1] decoration "},
        {"a ground cell missing", [&](nlohmann::ordered_json& p) { level(p)["mapData"]["One"].erase("0,0"); },
         "pack.json: 40-1: layer One needs a ground tile on each of the 64 cells"},
        {"a colour outside the palette",
         [&](nlohmann::ordered_json& p)
         { level(p)["mapData"]["One"]["0,0"]["colorName"] = "no_such_colour"; },
         "unknown colour 'no_such_colour'"},
        {"a footprint without a template",
         [&](nlohmann::ordered_json& p)
         {
             // Every tile of the layer is changed, so the case does not depend on which cells the
             // shipped level uses.
             for (auto& tile : level(p)["mapData"]["Two"])
                 tile["type"] = "4x4";
         },
         "unknown scene tile '4x4'"},
        {"a level outside the map", [&](nlohmann::ordered_json& p) { p["levelData"]["40-17"] = level(p); },
         "pack.json: 40-17: not a level name"},
        {"a level of another pack", [&](nlohmann::ordered_json& p) { p["levelData"]["3-9"] = level(p); },
         "pack.json: 3-9: the level belongs to pack 3, not to pack 40"},
    };
    for (const Case& c : cases)
    {
        const LevelcResult result = Encode(c.change);
        EXPECT_EQ(result.exitCode, 1) << c.what << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.what << "\n" << result.output;
        // Both the message and the missing file are checked: a refused pack must leave no partial
        // output.
        EXPECT_NE(result.output.find("pack.bytes not written"), std::string::npos) << c.what;
        EXPECT_FALSE(fs::exists(Path("pack.bytes"))) << c.what;
    }
    // Codec fixtures may still be written as they are, when asked for.
    const LevelcResult raw = Encode(cases[0].change, "--unchecked");
    // The same change that was refused as the first case above now goes through, so the flag lifts
    // the rules and not merely the message.
    EXPECT_EQ(raw.exitCode, 0) << raw.output;
    EXPECT_TRUE(fs::exists(Path("pack.bytes")));
}
