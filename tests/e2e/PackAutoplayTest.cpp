/*
 * Lets the autoplay bot play whole packs and judges the result by exit code, log lines, saved
 * records and events. The expected level names are read from the shipped pack data, so the checks
 * follow the pack's content. The fireworks test plays several runs with one Journey, since it
 * depends on progress carried from run to run, while the failure cases each get their own data
 * folder.
 */
#include "e2e/Journey.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace
{
// The level names of one shipped pack, as `levelc dump` lists them.
std::vector<std::string> PackLevels(const std::string& pack)
{
    const std::string command =
        std::string(ISO_BINARY_DIR) + "/levelc dump " + ISO_RESOURCES_DIR + "/Data/" + pack + ".bytes";
    std::string json;
    // If the pipe can't be opened, the loop is skipped and the list comes back empty, which the
    // callers' size assertions catch.
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        json.append(buffer, n);
    if (pipe)
        pclose(pipe);
    std::vector<std::string> levels;
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote. A name counts only when mapData is the first key of its object: "3-1": {
    // "mapData" yields 3-1.
    std::regex name(R"re("(\d+-\d+)": \{\s*"mapData")re");
    for (std::sregex_iterator it(json.begin(), json.end(), name), end; it != end; ++it)
        levels.push_back((*it)[1]);
    return levels;
}
} // namespace

TEST(PackAutoplay, ANewPlayerBotPlaysTheTutorialPackToTheEnd)
{
    const std::vector<std::string> levels = PackLevels("40");
    ASSERT_GE(levels.size(), 2u);
    TempDataDir data("autoplay-pack");
    // 100000 frames of 0.016666 make about 1667 seconds of game time, the upper bound for the
    // whole pack.
    GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 100000 --autoplay-pack 40 --ads instant " +
                          data.Arg());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: pack 40 finished"), std::string::npos) << run.output;

    {
        KeyValueStore store(data.path);
        const std::string records = store.GetText("UserMapRecord");
        // This is a plain text match, so it relies on isFinish directly following levelName with
        // no spaces between them.
        for (const std::string& level : levels)
            EXPECT_NE(records.find("\"levelName\":\"" + level + "\",\"isFinish\":true"), std::string::npos)
                << level;
        EXPECT_NE(store.GetText("TutorialRecord").find("\"isTutorialFinished\":true"), std::string::npos)
            << store.GetText("TutorialRecord");
    }

    // A file that can't be opened leaves the text empty, and every event check below then fails.
    std::ifstream file(data.path / "events.jsonl");
    std::stringstream events;
    events << file.rdbuf();
    for (const char* event : {"home_page_show", "home_map_show", "game_start", "game_finish"})
        EXPECT_NE(events.str().find(std::string("\"") + event + "\""), std::string::npos) << event;
}

// The 16-level pack played to its end after the first run: the way back from its last level
// plays the fireworks, once, and a later start does not play them again.
TEST(PackAutoplay, TheLastLevelOfTheBigPackEndsInFireworksOnce)
{
    const std::vector<std::string> levels = PackLevels("3");
    ASSERT_EQ(levels.size(), 16u);
    Journey player("autoplay-pack-3");
    player.Play("--autoplay new-player");
    GameRun run = player.Play("--autoplay-pack 3 --ads instant --log-level info");
    EXPECT_NE(run.output.find("autoplay: pack 3 finished"), std::string::npos) << run.output;

    const nlohmann::json maps = player.Record("UserMapRecord")["m_MapRecord"];
    for (const std::string& level : levels)
        EXPECT_EQ(maps[level].value("isFinish", false), true) << level;
    // Three stars for each of the 16 levels make 48.
    EXPECT_EQ(player.Record("EconomyRecord")["MaptoUnLockedStar"].value("3", 0), 48);
    const std::vector<nlohmann::json> packDone = player.Events("home_map_finish");
    ASSERT_EQ(packDone.size(), 1u);
    EXPECT_EQ(packDone[0]["params"]["name"], "3");

    EXPECT_EQ(CountLines(run.output, "fireworks playing"), 1u) << run.output;
    const size_t fireworks = run.output.find("fireworks playing");
    // Searching backwards finds the last level line, so the fireworks must come after all of them.
    // A missing level line gives npos, which nothing exceeds, so that fails as well.
    EXPECT_GT(fireworks, run.output.rfind("autoplay: 3-"));
    EXPECT_GT(fireworks, run.output.rfind("state Map at frame"));

    GameRun again = player.Play("--autoplay-pack 3 --ads instant --log-level info");
    EXPECT_NE(again.output.find("autoplay: pack 3 finished"), std::string::npos) << again.output;
    // The shorter search word also catches log lines that mention fireworks without playing them.
    EXPECT_EQ(CountLines(again.output, "fireworks"), 0u) << again.output;
}

// A bot that cannot finish the pack ends the run with an error and a failed exit, never a hang.
TEST(PackAutoplay, ABotThatCannotFinishFailsTheRun)
{
    struct Case
    {
        const char* arguments;
        const char* error;
    };
    const Case cases[] = {
        {"--autoplay-pack 987 --ads instant", "pack 987 has no card"},
        {"--autoplay-pack 40 --ads none", "out of paint buckets"},
        // The tour's own bot running dry ends the run as well.
        {"--autoplay-pack all --seconds 600 --ads none", "out of paint buckets"},
    };
    for (const Case& c : cases)
    {
        // Created inside the loop so that no case starts with the progress or paint of the one
        // before.
        TempDataDir data("autoplay-pack-fails");
        GameRun run = RunGame(std::string("--headless --fixed-dt 0.016666 --frames 100000 ") + c.arguments +
                              " " + data.Arg());
        EXPECT_NE(run.exitCode, 0) << c.arguments << "\n" << run.output;
        // The exit code alone would also accept an unrelated failure, so the expected reason must
        // appear in the log.
        EXPECT_NE(run.output.find(c.error), std::string::npos) << c.arguments << "\n" << run.output;
        // Any pack number counts here, so the tour case fails if even one pack is reported
        // finished before the paint runs out.
        EXPECT_FALSE(std::regex_search(run.output, std::regex(R"(autoplay: pack \d+ finished)")))
            << c.arguments << "\n"
            << run.output;
    }
}
