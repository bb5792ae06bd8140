/*
 * Writes small level packs into a scratch resource root, loads them with LevelFileMgr::Init and
 * checks which packs are held, which level ids reach the catalogue and what is logged for a pack
 * that is passed over. The fixture sets the root before a test body runs, so a test writes its
 * files first and calls Init afterwards. What LevelFileMgr holds is reached through static calls
 * and would outlive a test, hence the Clear in the destructor.
 */
#include "level/runtime/LevelFileMgr.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "level/codec/JsonHelper.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"
#include "worldmap/catalogue/MapInfo.h"

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

class LevelFileMgrTest : public EngineFixture
{
protected:
    LevelFileMgrTest()
    {
        fs::create_directories(root / "Data");
        Resources::SetRoot(root);
    }
    ~LevelFileMgrTest() override { LevelFileMgr::Clear(); }
    void WritePack(const std::string& id, const std::vector<std::string>& levels)
    {
        LevelMapFile pack(id);
        for (const std::string& level : levels)
            pack.CreateLevelData(level);
        std::vector<uint8_t> bytes = JsonHelper::ToMessagePack(&pack);
        WriteBytes("Data/" + id + ".bytes", bytes);
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Binary mode keeps a 0x0a byte inside the MessagePack data from being widened to a line
        // ending on Windows.
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Must stay declared before root, which is initialised from it; members are built in
    // declaration order.
    const ScratchDir scratch{"packs"};
    const fs::path root = scratch.Path();
    MapInfo catalogue;
};
} // namespace

TEST_F(LevelFileMgrTest, LoadsEveryPackAndRegistersItsLevels)
{
    WritePack("3", {"3-1", "3-2"});
    WritePack("40", {"40-1"});
    LevelFileMgr::Init(&catalogue);
    ASSERT_NE(LevelFileMgr::GetLevelMapFile("3"), nullptr);
    ASSERT_NE(LevelFileMgr::GetLevelMapFile("40"), nullptr);
    EXPECT_EQ(LevelFileMgr::GetLevelMapFile("7"), nullptr);
    EXPECT_TRUE(catalogue.HasLevel("3-2"));
    EXPECT_TRUE(catalogue.HasLevel("40-1"));
    EXPECT_EQ(LevelFileMgr::GetAllLevelStringFile().at("3"), (std::vector<std::string>{"3-1", "3-2"}));

    // Loading again drops and reloads; the catalogue refuses the repeated ids.
    LevelFileMgr::Init(&catalogue);
    EXPECT_EQ(LevelFileMgr::GetAllLevelMapFile().size(), 2u);
    EXPECT_TRUE(Logged("Add Map ID fail-->3"));
}

TEST_F(LevelFileMgrTest, ABadPackIsSkippedNamingItsFileAndTheOthersLoad)
{
    WritePack("1", {"1-1"});
    // 0x92 opens a MessagePack array of two and 0xc0 is a nil as its first element, so the input
    // ends where the second should start, at byte 2.
    WriteBytes("Data/2.bytes", {0x92, 0xc0});
    WritePack("3", {"3-1"});
    WritePack("x", {"x-1"});
    // The pack id is a valid number here; the level name's part before the dash is what fails.
    WritePack("4", {"four-1"});
    WriteBytes("Data/5.bytes", {});
    // A lone nil decodes without error but gives no pack, unlike the empty file above it.
    WriteBytes("Data/6.bytes", {0xc0});
    LevelMapFile elsewhere("8");
    elsewhere.CreateLevelData("8-1");
    WriteBytes("Data/7.bytes", JsonHelper::ToMessagePack(&elsewhere));
    LevelFileMgr::Init(&catalogue);
    EXPECT_NE(LevelFileMgr::GetLevelMapFile("1"), nullptr);
    EXPECT_NE(LevelFileMgr::GetLevelMapFile("3"), nullptr);
    EXPECT_TRUE(catalogue.HasLevel("3-1"));
    for (const char* skipped : {"2", "x", "4", "5", "6", "7"})
        EXPECT_EQ(LevelFileMgr::GetLevelMapFile(skipped), nullptr) << skipped;
    EXPECT_FALSE(catalogue.HasLevel("four-1"));
    EXPECT_TRUE(Logged("level pack Data/2.bytes does not decode: "));
    EXPECT_TRUE(Logged("(at byte 2)"));
    EXPECT_TRUE(Logged("level pack Data/x.bytes: not a decimal integer: 'x'; skipped"));
    EXPECT_TRUE(Logged("level pack Data/4.bytes: not a decimal integer: 'four'; skipped"));
    EXPECT_TRUE(Logged("level pack Data/5 is empty; skipped"));
    EXPECT_TRUE(Logged("level pack Data/6.bytes holds no pack; skipped"));
    EXPECT_TRUE(Logged("level pack Data/7.bytes: it holds pack '8', which is not its file name; skipped"));
    EXPECT_FALSE(catalogue.HasLevel("8-1"));

    // The authoring tools load packs without cataloguing them, whatever their names.
    Application::setIsEditor(true);
    LevelFileMgr::Init(&catalogue);
    // The editor flag is application-wide, so it is put back before anything else runs.
    Application::setIsEditor(false);
    EXPECT_NE(LevelFileMgr::GetLevelMapFile("x"), nullptr);
}

TEST_F(LevelFileMgrTest, ASecondFileOfOnePackIsAnErrorAndTheCompiledOnePlays)
{
    WritePack("3", {"3-1"});
    LevelMapFile edited("3");
    edited.CreateLevelData("3-9");
    // The bytes are a well-formed pack, so this file is passed over for being the second one and
    // not for its content.
    WriteBytes("Data/3.json", JsonHelper::ToMessagePack(&edited));
    LevelFileMgr::Init(&catalogue);
    EXPECT_TRUE(
        Logged("level pack Data/3: Data/3.json is a second file of the same pack; reading Data/3.bytes"));
    EXPECT_TRUE(catalogue.HasLevel("3-1"));
    EXPECT_FALSE(catalogue.HasLevel("3-9"));
}
