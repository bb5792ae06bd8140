// A game whose resources are damaged says so on screen, in the player's language, and ends its
// headless run with exit code 3, without touching the player's stored progress.
#include "e2e/Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace
{
namespace fs = std::filesystem;

constexpr int kCannotStart = 3;
// 600 frames of 0.016666 s are about 10 s of game time, well past the frames at which the tests
// take reports or tap. The space at the end lets further options be appended directly.
const std::string kRun = "--headless --fixed-dt 0.016666 --frames 600 ";

// A copy of the build's resource folder, damaged by the test, removed afterwards.
struct DamagedResources
{
    fs::path path;
    // The source is the resources folder next to the game's executable. The damage is done to the
    // copy, so the build's own files stay whole for other tests. Clearing the path first drops
    // what an earlier run with the same process id may have left.
    DamagedResources(const std::string& name, const std::function<void(const fs::path&)>& damage)
        : path(fs::temp_directory_path() / ("isopaint-damaged-" + name + "-" + std::to_string(getpid())))
    {
        fs::remove_all(path);
        fs::copy(fs::path(ISOPAINT_PATH).parent_path() / "resources", path, fs::copy_options::recursive);
        damage(path);
    }
    ~DamagedResources() { fs::remove_all(path); }
    std::string Arg() const { return "--resources '" + path.string() + "' "; }
};

// Half a file is still there to be opened, so the game meets the damage while reading and not as a
// missing file.
void Truncate(const fs::path& file)
{
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A report that is missing or cut short gives a discarded value here instead of a parse exception.
nlohmann::json Report(const fs::path& report)
{
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
}

// The texts on screen in a layout report.
std::vector<std::string> Texts(const fs::path& report)
{
    // The list walked below is a copy returned by value, so it outlives the temporary report it
    // came from. Widgets without a text are passed over.
    std::vector<std::string> texts;
    for (const nlohmann::json& widget : Report(report).value("widgets", nlohmann::json::array()))
        if (widget.contains("text"))
            texts.push_back(widget["text"].get<std::string>());
    return texts;
}

// A part of a text is enough, so a caller can look for a sentence without knowing what else the
// widget says.
bool Shows(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(BootFailure, EachDamagedResourceTheBootNeedsIsNamedOnScreenAndEndsTheRunWithCode3)
{
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* resource;
    };
    // The third field is the resource the game names, which is what it failed to load and not
    // always what was damaged: without the UIAtlas folder it is UIPrefabs/Windows that fails.
    const Case cases[] = {
        {"table", [](const fs::path& r) { Truncate(r / "Config.bytes"); }, "Config"},
        {"packs",
         [](const fs::path& r)
         {
             for (const auto& pack : fs::directory_iterator(r / "Data"))
                 Truncate(pack.path());
         },
         "Data"},
        {"no-packs", [](const fs::path& r) { fs::remove_all(r / "Data"); }, "Data"},
        {"ui-root", [](const fs::path& r) { Truncate(r / "UIPrefabs" / "UI Root.json"); },
         "UIPrefabs/UI Root"},
        {"empty",
         [](const fs::path& r)
         {
             fs::remove_all(r);
             // The folder is made again so that the game finds it, but with nothing inside. The
             // message must still appear, so the failure screen cannot depend on any file of that
             // folder.
             fs::create_directories(r);
         },
         "UIPrefabs/UI Root"},
        {"ui-atlas", [](const fs::path& r) { fs::remove_all(r / "UIAtlas"); }, "UIPrefabs/Windows"},
        {"tile-atlas", [](const fs::path& r) { fs::remove_all(r / "MapAtlas"); },
         "Level/MapPrefab/TileResMgr"},
    };
    for (const Case& c : cases)
    {
        DamagedResources resources(c.name, c.damage);
        TempDataDir data(std::string("boot-failure-") + c.name);
        // The report lies beside the data directory, not in it, so the test removes it itself at
        // the end of the round.
        const fs::path report = data.path.string() + "-report.json";
        GameRun run = RunGame(kRun + "--language en --layout-report 40:" + report.string() + " " +
                              resources.Arg() + data.Arg());
        // These checks are EXPECTs, so one failing resource does not hide the results of the
        // others.
        EXPECT_EQ(run.exitCode, kCannotStart) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(std::string("boot failed: ") + c.resource), std::string::npos)
            << c.name << "\n"
            << run.output;
        EXPECT_NE(run.output.find("isopaint: exit 3: the game could not start: "), std::string::npos)
            << c.name;
        const std::vector<std::string> texts = Texts(report);
        EXPECT_TRUE(Shows(texts, "The game cannot start")) << c.name;
        EXPECT_TRUE(Shows(texts, std::string("A game file is damaged or missing: ") + c.resource)) << c.name;
        EXPECT_TRUE(Shows(texts, "Please reinstall the game.")) << c.name;
        fs::remove(report);
    }
}

TEST(BootFailure, TheMessageSpeaksThePlayersLanguageAndItsButtonEndsTheGame)
{
    // With Config.bytes cut in half, the words of the message have to come from somewhere other
    // than that table.
    DamagedResources resources("language", [](const fs::path& r) { Truncate(r / "Config.bytes"); });
    TempDataDir data("boot-failure-language");
    const fs::path early = data.path.string() + "-early.json";
    const fs::path late = data.path.string() + "-late.json";
    // The first report is taken at frame 20, the tap on the quit button follows at 25, and the
    // second report is due at 50. Quitting by the button must still end with code 3.
    GameRun run = RunGame(kRun + "--language zh-Hans --layout-report 20:" + early.string() +
                          " --tap 25:BootFailureQuit " + "--layout-report 50:" + late.string() +
                          " --log-level info " + resources.Arg() + data.Arg());
    EXPECT_EQ(run.exitCode, kCannotStart) << run.output;
    const std::vector<std::string> texts = Texts(early);
    EXPECT_TRUE(Shows(texts, "游戏无法启动")) << run.output;
    EXPECT_TRUE(Shows(texts, "游戏文件已损坏或缺失：Config")) << run.output;
    EXPECT_TRUE(Shows(texts, "退出")) << run.output;
    // The tap ended the run before the second report, which a headless run would reach otherwise.
    EXPECT_NE(run.output.find("on BootFailure/BootFailureQuit"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(late)) << run.output;
    fs::remove(early);

    // Every language's words keep inside their boxes on every screen shape.
    for (const char* size : {"1080x1920", "1080x2340", "1536x2048"})
        for (const char* code :
             {"en", "zh-Hans", "zh-Hant", "ja", "ko", "th", "vi", "id", "es", "pt", "fr", "ru"})
        {
            // The name holds the language but not the size, so the file is removed after its run;
            // otherwise a run that wrote no report could be judged by the one of an earlier size.
            const fs::path report = data.path.string() + "-" + code + ".json";
            RunGame(kRun + "--size " + size + " --language " + code +
                    " --layout-report 20:" + report.string() + " " + resources.Arg() + data.Arg());
            const nlohmann::json j = Report(report);
            EXPECT_EQ(j.value("problems", nlohmann::json::array()), nlohmann::json::array())
                << size << " " << code;
            // The comparison works both ways: the English title must show for en and must not show
            // for the other eleven languages, so a language that fell back to English is caught.
            EXPECT_EQ(Shows(Texts(report), "The game cannot start"), std::string(code) == "en")
                << size << " " << code;
            fs::remove(report);
        }
}

// A player whose game files break keeps every record; nothing of the failed start is saved over them.
TEST(BootFailure, TheStoredProgressIsLeftAsItWas)
{
    Journey player("boot-failure-progress");
    player.Play("--level 40-1 --autoplay --autoplay-until One");
    const std::string before = player.Text("UserMapRecord");
    // Makes sure that there is progress to lose; two empty records would compare equal and prove
    // nothing.
    ASSERT_NE(before.find("40-1"), std::string::npos);
    const std::string replayBefore = player.Text("Replay");

    // The two files break the start at different resources. Both rounds compare with the texts
    // read before the first, so a change made by either is seen.
    for (const char* damaged : {"UIPrefabs/UI Root.json", "Config.bytes"})
    {
        DamagedResources resources("progress", [damaged](const fs::path& r) { Truncate(r / damaged); });
        // The run uses the player's own data directory and asks for the same level with the bot
        // on, so a start that got through to painting could change the records.
        GameRun run = RunGame(kRun + "--level 40-1 --autoplay " + resources.Arg() + "--data-dir " +
                              player.Path().string());
        EXPECT_EQ(run.exitCode, kCannotStart) << damaged << "\n" << run.output;
        EXPECT_EQ(player.Text("UserMapRecord"), before) << damaged;
        EXPECT_EQ(player.Text("Replay"), replayBefore) << damaged;
    }
}
