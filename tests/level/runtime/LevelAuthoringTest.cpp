// The editing workflow's pack operations on the pack table and the pack folder.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/runtime/LevelFileMgr.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Gives each test an empty pack table, a save folder inside its own scratch directory and a record
// of the log lines. LevelFileMgr and Log hold static state, so whatever SetUp changes has to be
// undone in TearDown.
class LevelAuthoring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is only named here, not created, so a test that saves nothing may find no
        // folder at all.
        folder_ = root_ / "Data";
        LevelFileMgr::Clear();
        LevelFileMgr::SetSaveFolder(folder_.string());
        // Each line is stored as the level name, a colon and the text, the form that Logged
        // compares. The sink holds this fixture's pointer, so it must be replaced before the
        // fixture is destroyed.
        previous_ = Log::SetSink(
            [this](LogLevel level, std::string_view text)
            { logged_.push_back(std::string(Log::LevelName(level)) + ": " + std::string(text)); });
    }
    void TearDown() override
    {
        Log::SetSink(std::move(previous_));
        LevelFileMgr::SetSaveFolder("");
        LevelFileMgr::Clear();
    }

    // A pack in the table whose levels are told apart by the number of their one ground tile.
    static LevelMapFile& AddPack(const std::string& id,
                                 const std::vector<std::pair<std::string, int>>& levels)
    {
        // The id must not be in the table yet, because creating a pack twice returns null and the
        // dereference would fail.
        LevelMapFile& pack = *LevelFileMgr::CreateLevelMapFile(id);
        for (const auto& [name, marker] : levels)
            pack.CreateLevelData(name).GetGroundAllTile().insert_or_assign(
                "0,0", std::make_unique<GTileFile>(marker, "a"));
        return pack;
    }
    // Returns -1 for a level that does not exist, so test markers should be other numbers. A level
    // that does exist must have a ground tile at "0,0", which is read without a check.
    static int Marker(LevelMapFile& pack, const std::string& level)
    {
        ISOMapFile* data = pack.GetLevelData(level);
        return data ? (*data->GetGroundAllTile().find("0,0"))->num : -1;
    }
    // Reads the pack back from disk and not from the table, so a change made only in memory does
    // not pass for a saved one. Null means the file could not be read.
    std::unique_ptr<LevelMapFile> ReadSaved(const std::string& id) const
    {
        std::string bytes;
        if (!JsonHelper::ReadFile((folder_ / (id + ".json")).string(), bytes))
            return nullptr;
        return JsonHelper::ToObjectByMessagePack<LevelMapFile>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    // Matches a whole line, including its level prefix, not a part of one.
    bool Logged(const std::string& line) const
    {
        return std::find(logged_.begin(), logged_.end(), line) != logged_.end();
    }
    // Counts the direct entries of a folder and gives 0 for one that does not exist, so "nothing
    // was saved" holds whether or not the folder was made.
    std::size_t FilesIn(const fs::path& dir) const
    {
        std::error_code error;
        return fs::exists(dir, error) ? static_cast<std::size_t>(std::distance(fs::directory_iterator(dir),
                                                                               fs::directory_iterator()))
                                      : 0;
    }

    // Must stay above root_: members are initialised in the order they are declared, and root_ is
    // taken from this one.
    const ScratchDir scratch_{"authoring"};
    const fs::path root_ = scratch_.Path();
    fs::path folder_;
    std::vector<std::string> logged_;
    Log::Sink previous_;
};
} // namespace

TEST_F(LevelAuthoring, CreatingAPackTwiceKeepsTheFirst)
{
    LevelMapFile* first = LevelFileMgr::CreateLevelMapFile("5");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BigName, "5");
    EXPECT_EQ(LevelFileMgr::CreateLevelMapFile("5"), nullptr);
    EXPECT_TRUE(Logged("error: 不能重复创建大地图->5"));
    // Compares addresses: the refused second call must leave the very same pack object in the
    // table, not an equal one.
    EXPECT_EQ(&LevelFileMgr::GetOrCreateMapFile("5"), first);
}

TEST_F(LevelAuthoring, RenameRefusalsChangeNothing)
{
    AddPack("3", {{"3-1", 1}});
    AddPack("4", {{"4-1", 2}});
    struct Case
    {
        const char* src;
        const char* dest;
        const char* message;
    };
    // In order: a target that is not a number, one that would lead out of the folder, one already
    // taken by another pack, and a source that is not in the table.
    const Case cases[] = {
        {"3", "x", "error: destName of ChangeBigName is error!"},
        {"3", "../9", "error: destName of ChangeBigName is error!"},
        {"3", "4", "error: ChangeBigName faile already have same BigName-->3-->4"},
        {"7", "9", "error: ChangeBigName faile-->7-->9"},
    };
    for (const Case& c : cases)
    {
        // The first two rows expect the same message, so without clearing, the second could pass
        // on the line logged by the first.
        logged_.clear();
        EXPECT_FALSE(LevelFileMgr::ChangeBigName(c.src, c.dest)) << c.dest;
        EXPECT_TRUE(Logged(c.message)) << c.dest;
    }
    EXPECT_EQ(LevelFileMgr::GetOrCreateMapFile("3").BigName, "3");
    EXPECT_EQ(Marker(LevelFileMgr::GetOrCreateMapFile("3"), "3-1"), 1);
    EXPECT_EQ(FilesIn(folder_), 0u);
}

// The pack part of every level name follows the pack, so 3-1 becomes 9-1 and 3-2 becomes 9-2, and
// the markers show that the contents moved along.
TEST_F(LevelAuthoring, RenamingPack3To9RenamesItsLevelsAndWritesPack9)
{
    AddPack("3", {{"3-1", 1}, {"3-2", 2}});
    ASSERT_TRUE(LevelFileMgr::ChangeBigName("3", "9"));

    std::unique_ptr<LevelMapFile> saved = ReadSaved("9");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->BigName, "9");
    EXPECT_EQ(Marker(*saved, "9-1"), 1);
    EXPECT_EQ(Marker(*saved, "9-2"), 2);
    // Still two levels: the old names must not remain beside the new ones.
    EXPECT_EQ(saved->levelData->size(), 2u);
    // Pack 3 was never saved in this test, so this shows that renaming writes no file under the
    // old id; it says nothing about a 3.json that was already there.
    EXPECT_FALSE(fs::exists(folder_ / "3.json"));
    // Both ids lead to the renamed pack until the table is loaded again.
    for (const char* id : {"3", "9"})
    {
        LevelMapFile& pack = LevelFileMgr::GetOrCreateMapFile(id);
        EXPECT_EQ(pack.BigName, "9") << id;
        EXPECT_EQ(Marker(pack, "9-2"), 2) << id;
    }
}

// The two names differ only after the second dash and would meet under one name in pack 9.
// Refusing keeps both, where going on would let one level replace the other.
TEST_F(LevelAuthoring, RenameRefusesLevelsThatWouldShareAName)
{
    AddPack("3", {{"3-1", 1}, {"3-1-old", 2}});
    EXPECT_FALSE(LevelFileMgr::ChangeBigName("3", "9"));
    EXPECT_EQ(Marker(LevelFileMgr::GetOrCreateMapFile("3"), "3-1-old"), 2);
    EXPECT_EQ(FilesIn(folder_), 0u);
}

TEST_F(LevelAuthoring, MovingOntoAnExistingLevelSwapsTheTwo)
{
    AddPack("3", {{"3-1", 1}, {"3-2", 2}});
    ASSERT_TRUE(LevelFileMgr::ChangeSmallName("3-1", "3-2"));
    EXPECT_TRUE(Logged("info: 发生互相替换行为"));
    LevelMapFile& pack = LevelFileMgr::GetOrCreateMapFile("3");
    // The markers have changed places, 2 under 3-1 and 1 under 3-2, so neither level was
    // overwritten. The same is then checked in the saved file.
    EXPECT_EQ(Marker(pack, "3-1"), 2);
    EXPECT_EQ(Marker(pack, "3-2"), 1);
    std::unique_ptr<LevelMapFile> saved = ReadSaved("3");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Marker(*saved, "3-1"), 2);
    EXPECT_EQ(Marker(*saved, "3-2"), 1);
}

TEST_F(LevelAuthoring, MovingIntoAMissingPackCreatesAndSavesBoth)
{
    AddPack("3", {{"3-1", 1}, {"3-2", 2}});
    ASSERT_TRUE(LevelFileMgr::ChangeSmallName("3-2", "4-6"));
    // The move touches two packs, so both files are read: 3 must have lost the level and 4 must
    // have gained it under its new name.
    std::unique_ptr<LevelMapFile> three = ReadSaved("3"), four = ReadSaved("4");
    ASSERT_NE(three, nullptr);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(three->GetLevelData("3-2"), nullptr);
    EXPECT_EQ(Marker(*four, "4-6"), 2);
    EXPECT_EQ(four->BigName, "4");
}

TEST_F(LevelAuthoring, MoveRefusalsLoseNoLevel)
{
    AddPack("3", {{"3-1", 1}});
    // The pairs are a level that does not exist, a source without a level part, a target without a
    // level number and a target whose pack is not a number.
    for (auto [src, dest] : {std::pair{"3-7", "3-2"}, {"3", "3-2"}, {"3-1", "3-"}, {"3-1", "x-1"}})
        EXPECT_FALSE(LevelFileMgr::ChangeSmallName(src, dest)) << src << " -> " << dest;
    // The source level has to survive, so a move must not take it out before the target has been
    // accepted.
    EXPECT_EQ(Marker(LevelFileMgr::GetOrCreateMapFile("3"), "3-1"), 1);
    EXPECT_EQ(FilesIn(folder_), 0u);
}

TEST_F(LevelAuthoring, SaveRefusesPacksWithoutAUsableName)
{
    LevelMapFile unnamed;
    EXPECT_FALSE(LevelFileMgr::SaveFile(&unnamed));
    EXPECT_TRUE(Logged("error: 保存失败,文件名为空"));
    // Besides paths, the names include an extension, a slash inside and a leading space; a pack
    // name goes straight into a file name, so each must be refused.
    for (const char* name : {"../escape", "/tmp/escape", "3.json", "3/4", " 3"})
    {
        LevelMapFile pack(name);
        EXPECT_FALSE(LevelFileMgr::SaveFile(&pack)) << name;
    }
    EXPECT_EQ(FilesIn(folder_), 0u);
    // "../escape" would land one level above the save folder, where the count of files in that
    // folder cannot see it.
    EXPECT_FALSE(fs::exists(root_ / "escape.json"));
}

TEST_F(LevelAuthoring, SaveWritesUnderTheDataPathByDefault)
{
    // An empty save folder selects the default, Resources/Data under the persistent data path,
    // which is pointed at the scratch directory for the duration of the save.
    LevelFileMgr::SetSaveFolder("");
    std::string previous = Application::persistentDataPath();
    Application::setPersistentDataPath(root_.string());
    LevelMapFile pack("12");
    EXPECT_TRUE(LevelFileMgr::SaveFile(&pack));
    Application::setPersistentDataPath(previous);
    EXPECT_TRUE(fs::exists(root_ / "Resources" / "Data" / "12.json"));
}

TEST_F(LevelAuthoring, SavingTheSceneOfAPackNotLoadedChangesNothing)
{
    AddPack("3", {{"3-1", 1}});
    // Pack 4 is not in the table at all, while 3-9 below names a missing level of a pack that is.
    // Both end in the same message with the requested name.
    LevelFileMgr::SaveWithScene("4-1");
    EXPECT_TRUE(Logged("error: 空的levelFile文件,无法保存!-->4-1"));
    LevelFileMgr::SaveWithScene("3-9");
    EXPECT_TRUE(Logged("error: 空的levelFile文件,无法保存!-->3-9"));
    EXPECT_EQ(FilesIn(folder_), 0u);
}

TEST_F(LevelAuthoring, LoadingAFolderPrefersTheSavedPackAndNamesABrokenFile)
{
    AddPack("3", {{"3-1", 1}});
    ASSERT_TRUE(LevelFileMgr::SaveFile(&LevelFileMgr::GetOrCreateMapFile("3")));
    // A second pack 3 that holds only 3-5. With both 3.json and 3.bytes in the folder the id must
    // be listed once, and finding marker 1 under 3-1 shows that the .json was used; the .bytes
    // pack would give -1.
    LevelMapFile compiled("3");
    compiled.CreateLevelData("3-5");
    std::vector<std::uint8_t> bytes = JsonHelper::ToMessagePack(&compiled);
    // Pointer and length are passed together because packed bytes may contain zeros, which would
    // end a plain C string early.
    JsonHelper::WriteFile((folder_ / "3.bytes").string(),
                          {reinterpret_cast<const char*>(bytes.data()), bytes.size()});

    EXPECT_EQ(LevelFileMgr::LoadFolder(folder_.string()), std::vector<std::string>{"3"});
    EXPECT_EQ(Marker(LevelFileMgr::GetOrCreateMapFile("3"), "3-1"), 1);

    // An array header for three elements followed by just one, so decoding has to fail and the
    // error has to name this file.
    JsonHelper::WriteFile((folder_ / "7.bytes").string(), "\x93\x01");
    try
    {
        LevelFileMgr::LoadFolder(folder_.string());
        ADD_FAILURE() << "a broken pack loaded";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("7.bytes"), std::string::npos) << error.what();
    }
}
