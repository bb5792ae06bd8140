#include "config/Table.h"
#include "config/TableReader.h"
#include "config/TableWriter.h"
#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
namespace fs = std::filesystem;

// A copy of the build's resource folder that a test may damage, removed afterwards.
struct ResourceCopy
{
    fs::path path;
    explicit ResourceCopy(const std::string& name)
        : path(fs::temp_directory_path() / ("isopaint-e2e-res-" + name + "-" + std::to_string(getpid())))
    {
        fs::remove_all(path);
        fs::copy(ISO_RESOURCES_DIR, path, fs::copy_options::recursive);
    }
    ~ResourceCopy() { fs::remove_all(path); }
    std::string Arg() const { return "--resources " + path.string(); }
    void Truncate(const std::string& file, std::uintmax_t size) const { fs::resize_file(path / file, size); }
    Table ReadTable() const
    {
        std::ifstream in(path / "Config.bytes", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        TableReader reader(bytes, "Config");
        Table table;
        EXPECT_EQ(Table::CheckHeader(reader), TableHeaderAnswer::OK);
        table.ReadBody(reader);
        return table;
    }
    // Rewrites the table file after `change`, as another exporter would.
    void EditTable(const std::function<void(Table&)>& change) const
    {
        Table table = ReadTable();
        change(table);
        TableWriter writer;
        writer.WriteTable(table);
        const std::vector<uint8_t> out = writer.Finish();
        std::ofstream(path / "Config.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    }
};

// The pack cards of the pack list in a layout report.
int CardCount(const fs::path& report)
{
    std::ifstream file(report);
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    int cards = 0;
    for (const nlohmann::json& widget : json.value("widgets", nlohmann::json::array()))
    {
        const std::string path = widget.value("path", "");
        cards += path.size() > 15 && path.ends_with("/BigLvItemClick") && widget.value("button", false);
    }
    return cards;
}
} // namespace

// A pack that does not decode, a pack the list names but the folder lacks and an edited copy
// beside a compiled pack: each is named in the log, and the packs that load are listed and play.
TEST(DamagedContent, OneBadPackLeavesTheOthersListedAndPlayable)
{
    ResourceCopy resources("bad-pack");
    resources.Truncate("Data/2.bytes", 40);
    fs::remove(resources.path / "Data/3.bytes");
    fs::copy_file(resources.path / "Data/1.bytes", resources.path / "Data/1.json");

    TempDataDir data("bad-pack");
    const fs::path report = data.path / "layout.json";
    GameRun list =
        RunGame("--headless --fixed-dt 0.016666 --frames 150 --layout-report 120:" + report.string() + " " +
                resources.Arg() + " " + data.Arg());
    ASSERT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("level pack Data/2.bytes does not decode: "), std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("(at byte "), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("pack list: pack 3 has no pack file that loads; it is not listed"),
              std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("Data/1.json is a second file of the same pack; reading Data/1.bytes"),
              std::string::npos)
        << list.output;
    // Every pack but 2 and 3, and the player's own pictures; no card reads 100 % for a pack that is
    // not there.
    EXPECT_EQ(CardCount(report), static_cast<int>(resources.ReadTable().LevelData.size()) - 2 + 1)
        << list.output;

    GameRun play =
        RunGame("--headless --fixed-dt 0.016666 --frames 100000 --autoplay-pack 40 --ads instant " +
                resources.Arg() + " " + data.Arg());
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("autoplay: pack 40 finished"), std::string::npos) << play.output;
}

// Two rows at one place in the pack list used to empty the whole list, logged as "incomplete".
TEST(DamagedContent, ARowAtATakenPlaceIsReportedAsADuplicateAndTheOthersAreListed)
{
    ResourceCopy resources("same-place");
    const int packs = static_cast<int>(resources.ReadTable().LevelData.size());
    const std::string last = std::to_string(resources.ReadTable().LevelData.back().MapID);
    resources.EditTable([](Table& table)
                        { table.LevelData.back().SortMaps = table.LevelData.front().SortMaps; });
    TempDataDir data("same-place");
    const fs::path report = data.path / "layout.json";
    GameRun run =
        RunGame("--headless --fixed-dt 0.016666 --frames 150 --layout-report 120:" + report.string() + " " +
                resources.Arg() + " " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("pack list: packs 40 and " + last +
                              " have the same position SortMaps = 1 (a duplicate); pack " + last +
                              " is not listed"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("incomplete"), std::string::npos) << run.output;
    // The shipped packs but the one left out, and the player's own pictures.
    EXPECT_EQ(CardCount(report), packs - 1 + 1) << run.output;
}

// A title saved in a local code page reaches the screen as replacement marks, and the layout
// report of that screen is still written.
TEST(DamagedContent, ATextThatIsNotUtf8IsShownAndReportedWithoutACrash)
{
    ResourceCopy resources("bad-text");
    resources.EditTable(
        [](Table& table)
        {
            for (languageDefine& row : table.language)
                if (row.ID == "map_name_1")
                    row.c_english = "Caf\xe9 Garden";
        });
    TempDataDir data("bad-text");
    const fs::path report = data.path / "layout.json";
    GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 150 --language en --layout-report 120:" +
                          report.string() + " " + resources.Arg() + " " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream file(report);
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << run.output;
    EXPECT_NE(json.dump().find("Caf\xEF\xBF\xBD Garden"), std::string::npos);
}

// A text nobody translated yet used to show its key ("map_name_40") on the pack card; it shows
// the English title and the log names the key and the language once, however often it is drawn.
TEST(DamagedContent, AnUntranslatedTitleShowsInEnglishWithOneWarning)
{
    ResourceCopy resources("untranslated");
    resources.EditTable(
        [](Table& table)
        {
            for (languageDefine& row : table.language)
                if (row.ID == "map_name_40")
                    row.c_french.clear();
        });
    TempDataDir data("untranslated");
    const fs::path report = data.path / "layout.json";
    GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 150 --language fr --log-level warning "
                          "--layout-report 120:" +
                          report.string() + " " + resources.Arg() + " " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string warning = "text key \"map_name_40\" has no c_french text; showing its c_english text";
    const size_t first = run.output.find(warning);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(warning, first + 1), std::string::npos) << "warned once";
    std::ifstream file(report);
    const std::string shown((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(shown.find("First Strokes"), std::string::npos);
    EXPECT_NE(shown.find("Jardin du cottage"), std::string::npos) << "the other titles stay French";
}
