/*
 * Builds small table files in memory, loads them through ExcelDataMgr and checks the tables, the
 * loaded hook, the log and the registered texts; a last test checks the contents of the shipped
 * file. A wrong digest is returned as an answer, while a body that cannot be read throws, and in
 * both cases no rows are kept and the hook is not called. The manager, the texts and the log sink
 * are shared, so the fixture resets them around each test.
 */
#include "config/ExcelDataMgr.h"
#include "config/TableError.h"
#include "config/TableReader.h"
#include "config/TableWriter.h"
#include "engine/core/Log.h"
#include "localization/LocalizationMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace
{
class ExcelDataMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocalizationMgr::Reset();
        // The old sink is kept so that TearDown can put it back; the new one captures this and
        // must not outlive the test object.
        previousSink_ = Log::SetSink(
            [this](LogLevel level, std::string_view text) {
                logs_.push_back({level, std::string(text)});
            });
        mgr_ = ExcelDataMgr::Instance();
        mgr_->SetLoadedHook([this] { ++loadedCount_; });
    }
    void TearDown() override
    {
        Log::SetSink(previousSink_);
        // The loaded hook captures this too, so the manager holding it is destroyed here, and the
        // next test starts with a new one.
        ExcelDataMgr::DestroyInstance();
        LocalizationMgr::Reset();
    }

    static std::vector<uint8_t> SampleFile()
    {
        Table table;
        table.global.push_back({});
        table.global[0].bucket_upperlimit = 120;
        table.language.push_back({.ID = "map_name_1", .c_english = "Cottage Garden", .c_chs = "乡间小院"});
        // The second row repeats the ID with another text, which lets a test see which of two
        // equal keys is kept.
        table.language.push_back({.ID = "map_name_1", .c_english = "Duplicate"});
        TableWriter writer;
        writer.WriteTable(table);
        return writer.Finish();
    }
    bool Logged(LogLevel level, const std::string& text) const
    {
        return std::any_of(logs_.begin(), logs_.end(),
                           [&](const auto& entry) { return entry.first == level && entry.second == text; });
    }

    ExcelDataMgr* mgr_ = nullptr;
    int loadedCount_ = 0;
    std::vector<std::pair<LogLevel, std::string>> logs_;
    Log::Sink previousSink_;
};
} // namespace

TEST_F(ExcelDataMgrTest, GoodFileFillsTablesRaisesTheHookAndRegistersTexts)
{
    EXPECT_EQ(mgr_->InitData(SampleFile()), TableHeaderAnswer::OK);
    EXPECT_EQ(mgr_->Config().Getglobal().bucket_upperlimit, 120);
    EXPECT_EQ(loadedCount_, 1);
    EXPECT_TRUE(LocalizationMgr::IsInit());
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    EXPECT_EQ(LocalizationMgr::GetString("map_name_1"), "Cottage Garden") << "the first text of a key wins";
    LocalizationMgr::ChangeLanguage(LanguageName::c_chs);
    EXPECT_EQ(LocalizationMgr::GetString("map_name_1"), "乡间小院");
    // Empty cells register empty texts, like every other column value; a lookup takes them for
    // an untranslated text and shows the English one.
    LocalizationMgr::ChangeLanguage(LanguageName::c_thai);
    EXPECT_EQ(LocalizationMgr::GetString("map_name_1"), "Cottage Garden");
}

TEST_F(ExcelDataMgrTest, ChangedBodyByteLeavesEverythingEmpty)
{
    std::vector<uint8_t> bytes = SampleFile();
    // The XOR flips a single bit near the end, so the byte is sure to change while the size stays
    // the same, and the digest no longer fits.
    bytes[bytes.size() - 3] ^= 0x20;
    EXPECT_EQ(mgr_->InitData(bytes), TableHeaderAnswer::WrongDigest);
    EXPECT_TRUE(Logged(LogLevel::Error, "combine file crack!"));
    EXPECT_TRUE(mgr_->Config().global.empty());
    EXPECT_TRUE(mgr_->Config().language.empty());
    EXPECT_EQ(loadedCount_, 0);
    EXPECT_FALSE(LocalizationMgr::IsInit());
    EXPECT_THROW(mgr_->Config().Getglobal(), TableError);
}

TEST_F(ExcelDataMgrTest, UnreadableBodyThrowsAndKeepsNoRows)
{
    TableWriter writer;
    writer.WriteRow(globalDefine{});
    // A good row comes first, then a row tag and the number 1000 with no row data behind them.
    // Finish completes the file afterwards, so the digest fits and the failure comes from reading
    // the body.
    TableWriter::AppendInt32(writer.Body(), MakeTag(RowKind, languageDefine::TableIndex));
    TableWriter::AppendInt32(writer.Body(), 1000);
    EXPECT_THROW(mgr_->InitData(writer.Finish()), TableReadError);
    EXPECT_TRUE(mgr_->Config().global.empty()) << "no half-read tables";
    EXPECT_EQ(loadedCount_, 0);
}

TEST_F(ExcelDataMgrTest, LoadsTheConfigResourceThroughTheLoader)
{
    std::string asked;
    mgr_->SetResourceLoader(
        [&](const std::string& name) -> std::optional<std::vector<uint8_t>>
        {
            asked = name;
            return SampleFile();
        });
    EXPECT_EQ(mgr_->InitData(), TableHeaderAnswer::OK);
    EXPECT_EQ(asked, "Config");

    // An empty optional means the loader has no such resource, and InitData then throws instead of
    // returning an answer.
    mgr_->SetResourceLoader([](const std::string&) { return std::optional<std::vector<uint8_t>>(); });
    EXPECT_THROW(mgr_->InitData(), TableError);
}

// The file the build ships: it must load and hold what the game and the economy rely on.
TEST_F(ExcelDataMgrTest, ShippedTableFileIsSound)
{
    std::ifstream in(std::string(ISO_RESOURCES_DIR) + "/Config.bytes", std::ios::binary);
    ASSERT_TRUE(in) << "the build exports " << ISO_RESOURCES_DIR << "/Config.bytes";
    // The extra parentheses keep this from being parsed as a function declaration. The stream
    // buffer iterators take the bytes as they are, white space included.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(mgr_->InitData(bytes), TableHeaderAnswer::OK);
    const Table& table = mgr_->Config();

    const globalDefine& global = table.Getglobal();
    // The tutorial level (64 ground tiles and its scene tiles) is painted without an offer.
    EXPECT_GE(global.bucket_upperlimit, 100);
    EXPECT_GT(global.bucket_recovery_num, 0);
    EXPECT_GT(global.bucket_recovery_time, 0);
    EXPECT_GT(global.ad_buckets, 0);

    std::map<int32_t, int32_t> order;
    // The map sorts the packs by SortMaps. Two rows with the same SortMaps would overwrite one
    // another, leaving fewer than nine IDs and failing the comparison below.
    for (const LevelDataDefine& row : table.LevelData)
        order[row.SortMaps] = row.MapID;
    std::vector<int32_t> packs;
    for (const auto& [sort, id] : order)
        packs.push_back(id);
    EXPECT_EQ(packs, (std::vector<int32_t>{40, 1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<std::string> keys{"Please give us some encouragement, thank you!",
                                  "DO YOU LIKE OUR GAME?PLEASE GRADE IT~"};
    for (const LevelDataDefine& row : table.LevelData)
        keys.push_back(row.Name);
    for (LanguageName language : AllLanguageNames)
    {
        LocalizationMgr::ChangeLanguage(language);
        for (const std::string& key : keys)
        {
            // A text left empty in one language comes back in English, so this fails when the key
            // is unknown or has no English text either.
            const auto text = LocalizationMgr::GetString(key);
            EXPECT_TRUE(text && !text->empty()) << key << " in " << LanguageNameText(language);
        }
    }
}
