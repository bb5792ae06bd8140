// Runs the levelc binary on small files, as the build and the authors do.
#include "support/ScratchDir.h"
#include "tests/level/codec/LevelBytes.h"
#include "tests/tools/levelc/LevelcRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef LEVELC_PATH

namespace
{
// Fixture whose scratch folder holds the input and output files. A test writes its input, runs
// levelc through the shell, then reads back whatever the command left on disk.
class LevelcTool : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before levelc is started on it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty vector, so a missing output shows up as a
        // failed comparison.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs levelc with the arguments; returns the exit code and fills the combined output.
    int Run(const std::string& args, std::string& output) const
    {
        LevelcResult result = RunLevelc(args);
        output = std::move(result.output);
        return result.exitCode;
    }

    const ScratchDir scratch_{"levelc"};
    // Initialised from scratch_, so it has to stay declared after it: members are built in
    // declaration order.
    const std::filesystem::path folder_ = scratch_.Path();
};
} // namespace

TEST_F(LevelcTool, WorkedExampleRoundTripsThroughDumpAndEncode)
{
    WriteBytes(Path("1"), Hex(kExamplePack));
    std::string json;
    // RunLevelc appends its " 2>&1" after this redirect, so both streams land in 1.json and a
    // stray message there would fail the parse below.
    ASSERT_EQ(Run("dump " + Path("1") + " > " + Path("1.json"), json), 0) << json;
    // ordered_json keeps keys in file order and compares them in that order, so a dump with
    // reordered keys does not match.
    EXPECT_EQ(nlohmann::ordered_json::parse(std::ifstream(Path("1.json"))),
              nlohmann::ordered_json::parse(
                  R"({"BigName":"1","levelData":{"1-1":{"mapData":{"One":{"0,0":)"
                  R"({"kind":"G","num":1,"colorName":"a"}}},"allScenePartDict":null}}})"));
    std::string output;
    ASSERT_EQ(Run("encode --unchecked " + Path("1.json") + " " + Path("1.out"), output), 0) << output;
    EXPECT_EQ(ReadBytes(Path("1.out")), Hex(kExamplePack));
}

TEST_F(LevelcTool, LargePacksAreWrittenInTheEnvelope)
{
    auto pack = LevelMapFile::CreateLevelFile("4");
    for (int i = 0; i < 16; ++i)
        pack->CreateLevelData("4-" + std::to_string(i + 1))
            .GetGroundAllTile()
            .emplace("0,0", std::make_unique<GTileFile>(i, "g"));
    std::string json = *JsonHelper::ToJson(pack.get(), JsonLib::Json);
    WriteBytes(Path("4.json"), std::vector<std::uint8_t>(json.begin(), json.end()));
    std::string output;
    ASSERT_EQ(Run("encode --unchecked " + Path("4.json") + " " + Path("4"), output), 0) << output;
    std::vector<std::uint8_t> file = ReadBytes(Path("4"));
    ASSERT_GT(file.size(), 11u);
    EXPECT_EQ(file[0], 0xC9);
    // Both sides are serialised again and compared as bytes, since the decoded pack is a separate
    // object from the one built above.
    EXPECT_EQ(JsonHelper::ToMessagePack(DecodePack(file).get()), JsonHelper::ToMessagePack(pack.get()));
}

TEST_F(LevelcTool, FailuresExitNonZeroNamingTheFile)
{
    // Counted from zero, byte 17 is the 93 just before the final 00, and the message must point
    // there.
    WriteBytes(Path("bad"), Hex("92 81 A3 31 2D 31 92 81 A3 4F 6E 65 81 A3 30 2C 30 93 00"));
    std::string output;
    EXPECT_EQ(Run("dump " + Path("bad"), output), 1);
    EXPECT_NE(
        output.find(Path("bad") + ": Invalid Union data was detected. Type:global::ISOTileFile (at byte 17)"),
        std::string::npos)
        << output;

    // One byte that is not a complete JSON document.
    WriteBytes(Path("bad.json"), Hex("7B"));
    EXPECT_EQ(Run("encode " + Path("bad.json") + " " + Path("out"), output), 1);
    EXPECT_NE(output.find(Path("bad.json")), std::string::npos) << output;
    // A refused encode must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out")));

    EXPECT_NE(Run("dump " + Path("missing"), output), 0);
    EXPECT_NE(output.find(Path("missing")), std::string::npos);
    EXPECT_NE(Run("frobnicate", output), 0);
    EXPECT_EQ(Run("encode --help", output), 0);
    EXPECT_NE(output.find("usage: levelc encode JSON OUT"), std::string::npos);
}

#endif
