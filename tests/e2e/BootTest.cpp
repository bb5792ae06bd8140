#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <vector>

namespace
{
struct Step
{
    int step;
    int frame;
};

std::vector<Step> BootSteps(const std::string& output)
{
    std::regex stepLine(R"(boot step (\d+) at frame (\d+))");
    std::vector<Step> steps;
    for (std::sregex_iterator it(output.begin(), output.end(), stepLine), end; it != end; ++it)
        steps.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return steps;
}

// Where `text` first shows in the log; npos sorts after every line that is there.
size_t At(const std::string& output, const std::string& text)
{
    return output.find(text);
}

constexpr double kStep = 0.016666;
const std::string kFixed = "--headless --fixed-dt 0.016666 --log-level info ";
} // namespace

TEST(Boot, EveryStepRunsInItsPlaceAndFrameAndTheMapComesAfterTheLoadingEffect)
{
    TempDataDir data("boot");
    GameRun run = RunGame(kFixed + "--frames 120 " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[info] awake"), 0u) << run.output;

    // One step per frame; the replay recorder, a remote configuration already there and the
    // tile resources go straight on to the next step.
    const std::vector<Step> expected = {{1, 1},  {2, 2},   {3, 3},   {4, 4},   {5, 5},
                                        {6, 5},  {7, 5},   {8, 6},   {9, 7},   {10, 8},
                                        {11, 9}, {12, 10}, {13, 11}, {14, 12}, {15, 12}};
    const std::vector<Step> steps = BootSteps(run.output);
    ASSERT_EQ(steps.size(), expected.size()) << run.output;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(steps[i].step, expected[i].step) << "position " << i;
        EXPECT_EQ(steps[i].frame, expected[i].frame) << "step " << expected[i].step;
    }

    // Each subsystem's own first words fall inside its step.
    struct Inside
    {
        int step;
        const char* line;
    };
    const Inside inside[] = {
        {2, "state Loading"},    {3, "获取配置表语言类型"}, {4, "检测到当前的系统语言是"},
        {6, "Fetching data..."}, {9, "计算游戏的离线时间"}, {12, "执行了注册"},
    };
    for (const Inside& c : inside)
    {
        const size_t at = At(run.output, c.line);
        EXPECT_LT(At(run.output, "boot step " + std::to_string(c.step) + " "), at) << c.line;
        EXPECT_LT(at, At(run.output, "boot step " + std::to_string(c.step + 1) + " ")) << c.line;
    }

    // The state is Loading from step 2 on and nothing else until the map interface.
    EXPECT_EQ(StateFrame(run.output, "Loading"), 2) << run.output;
    const size_t mapUI = At(run.output, "state MapUI");
    EXPECT_EQ(std::regex_search(run.output.substr(0, mapUI), std::regex("state (Map|Game|Tutorial) ")),
              false);

    // The end of the boot: the HUD, the map panel and the settings strip in that order, then the
    // loading effect fades out, and only then the music and the map interface.
    const size_t active = At(run.output, "boot step 15");
    const size_t hud = At(run.output, "window Panel_Fixed shown");
    const size_t map = At(run.output, "window Panel_Map shown");
    const size_t strip = At(run.output, "window Panel_SetPanle shown");
    const size_t hidden = At(run.output, "loading effect hidden");
    const size_t music = At(run.output, "music background_map playing");
    EXPECT_LT(active, hud);
    EXPECT_LT(hud, map);
    EXPECT_LT(map, strip);
    EXPECT_LT(strip, hidden);
    EXPECT_LT(hidden, music);
    EXPECT_LT(music, mapUI);
    EXPECT_LT(mapUI, At(run.output, "boot finished"));
    EXPECT_LT(At(run.output, "boot finished"), At(run.output, "application quit"));
    // The hide starts a frame after step 15 and its fade takes 0.3 s.
    EXPECT_GE(StateFrame(run.output, "MapUI"), 12 + 1 + int(0.3 / kStep)) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data.path / "prefs.db"));
}

// The pack list waits behind the level, as it does behind a level opened from the world map.
TEST(Boot, ALevelAskedForOpensWithoutThePackListOrItsSettingsStrip)
{
    TempDataDir data("boot-level");
    const std::filesystem::path report = data.path / "layout.json";
    GameRun run =
        RunGame(kFixed + "--frames 60 --level 40-1 --layout-report 60:" + report.string() + " " + data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("window Panel_Fixed shown"), std::string::npos) << run.output;
    std::ifstream file(report);
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(layout.is_object()) << run.output;
    bool painting = false;
    for (const nlohmann::json& widget : layout["widgets"])
    {
        const std::string path = widget.value("path", "");
        EXPECT_EQ(path.find("Panel_Map"), std::string::npos) << path;
        EXPECT_EQ(path.find("Panel_SetPanle"), std::string::npos) << path;
        painting |= path.find("Panel_GamePlay") != std::string::npos;
    }
    EXPECT_TRUE(painting);
}

TEST(Boot, WaitsAtMostFiveSecondsForARemoteConfigurationThatNeverComes)
{
    struct Case
    {
        const char* settings;
        double waitSeconds;
    };
    // A pipe nobody writes to never answers a read, and an endless file is cut at the limit: the
    // boot waits for neither longer than for a remote configuration that never comes.
    TempDataDir pipeDir("boot-remote-pipe");
    std::filesystem::create_directories(pipeDir.path);
    const std::string pipe = (pipeDir.path / "remote.json").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string unwritten = "--setting remote_config_file=" + pipe + " ";
    // A file's answer comes a frame later, as an address's does, so the boot's first poll misses it.
    const std::filesystem::path file = pipeDir.path / "good.json";
    std::ofstream(file) << R"({"adconfig":"7|20|60"})";
    const std::string answering = "--setting remote_config_file=" + file.string() + " ";
    const Case cases[] = {
        {"", 0},
        {answering.c_str(), 1},
        {"--setting remote_config_file=/nonexistent/remote.json ", 5},
        {"--setting remote_config_file=/dev/zero ", 5},
        {unwritten.c_str(), 5},
    };
    for (const Case& c : cases)
    {
        TempDataDir data("boot-remote");
        GameRun run = RunGame(kFixed + "--frames 500 " + c.settings + data.Arg());
        ASSERT_EQ(run.exitCode, 0) << c.settings << "\n" << run.output;
        const std::vector<Step> steps = BootSteps(run.output);
        ASSERT_EQ(steps.size(), 15u) << c.settings << "\n" << run.output;
        const int wait = steps[6].frame - steps[5].frame;
        const int least = int(c.waitSeconds / kStep);
        EXPECT_GE(wait, least) << c.settings;
        EXPECT_LE(wait, least + 6) << c.settings;
        EXPECT_NE(run.output.find("boot finished"), std::string::npos) << c.settings;
    }
}

// The stored music switch decides whether the boot starts the music; the switch is turned off the
// way a player does, in the settings window of an earlier run.
TEST(Boot, PlaysTheMusicOnlyWhenTheStoredMusicSwitchIsOn)
{
    Journey player("boot-music");
    player.Play("--autoplay new-player");
    const std::string boot = "--frames 60 --log-level info";

    GameRun on = player.Play(boot);
    EXPECT_EQ(CountLines(on.output, "music background_map playing"), 1u) << on.output;

    GameRun off = player.Play("--frames 120 --tap 60:SetBtn --tap 90:miusc_btn");
    EXPECT_EQ(player.Record("CommonRecord").value("Miusc", true), false) << off.output;
    GameRun quiet = player.Play(boot);
    EXPECT_EQ(CountLines(quiet.output, "music "), 0u) << quiet.output;
    EXPECT_GE(StateFrame(quiet.output, "MapUI"), 0) << quiet.output;
}

TEST(Boot, TheLogIsQuietByDefault)
{
    TempDataDir data("quiet");
    GameRun run = RunGame("--headless --frames 20 --fixed-dt 0.016666 " + data.Arg());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
}

TEST(CommandLine, AnswersLikeAUserExpects)
{
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: isopaint"), std::string::npos);
    GameRun version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("isopaint ", 0), 0u);
    GameRun bad = RunGame("--headless --frames nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("bad value 'nope' for --frames"), std::string::npos);
    EXPECT_NE(bad.output.find("usage: isopaint"), std::string::npos);
    GameRun missing = RunGame("--headless --frames 5 --input /nonexistent/input.txt");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("/nonexistent/input.txt"), std::string::npos) << missing.output;
}

TEST(CommandLine, AGameWithoutResourcesALevelThatCannotOpenOrABotThatPaintedNothingFailWithTheirOwnCodes)
{
    struct Case
    {
        const char* arguments;
        int exitCode;
        const char* reason;
    };
    const Case cases[] = {
        {"--frames 3000 --level 99-9 --autoplay", 4,
         "--level 99-9: there is no such level in the level packs"},
        {"--frames 3000 --level 40 --autoplay", 4, "isopaint: exit 4: the level 40 could not be opened"},
        // No level was opened for the bot, so the run ends at its last frame with nothing painted.
        {"--frames 300 --autoplay", 5, "isopaint: exit 5: --autoplay painted nothing"},
        {"--frames 30 --resources /nonexistent/folder", 3, "resource folder /nonexistent/folder not found"},
    };
    for (const Case& c : cases)
    {
        TempDataDir data("bad-level");
        GameRun run =
            RunGame(std::string("--headless --fixed-dt 0.016666 ") + c.arguments + " " + data.Arg());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.arguments << "\n" << run.output;
    }
}
