// The back key (Escape on a desktop) does what the back button of the window on top does: a
// pack's map goes back to the pack list, a level to its pack, a pop-up closes; during a load and
// on the pack list it does nothing.
#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace
{
// The frame of the first "state NAME at frame F" line from frame `from` on, or -1.
int StateFrameFrom(const std::string& output, const std::string& state, int from)
{
    const std::regex line("state " + state + " at frame (\\d+)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        if (int frame = std::stoi((*it)[1]); frame >= from)
            return frame;
    return -1;
}
} // namespace

TEST(BackKey, EscapeDoesWhatTheTopWindowsBackButtonDoes)
{
    Journey player("back-key");
    player.Play("--autoplay new-player");
    Refill(player.Path());
    const std::filesystem::path script = player.Path() / "back.txt";
    std::ofstream(script) << "200 back\n";
    struct Case
    {
        const char* arguments;
        // The state the key leads to at frame 200, or none.
        const char* state;
        const char* window;
    };
    const Case cases[] = {
        {"--pack 1", "MapUI", "Panel_Map"},
        {"--level 1-5", "Loading", "Panel_GamePlay"},
        {"--tap 61:SetBtn", nullptr, "Panel_Set"},
        {"", nullptr, "Panel_Map"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const std::filesystem::path report = player.Path() / "after.json";
        const GameRun run = player.Play(std::string(c.arguments) + " --frames 260 --log-level info --input " +
                                        script.string() + " --layout-report 250:" + report.string());
        EXPECT_NE(run.output.find(std::string("back key to window ") + c.window), std::string::npos)
            << run.output;
        if (c.state)
            EXPECT_EQ(StateFrameFrom(run.output, c.state, 200), 200) << run.output;
        else
            EXPECT_EQ(StateFrameFrom(run.output, "[A-Za-z]+", 200), -1) << run.output;
        std::ifstream in(report);
        const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(layout.find("/Panel_Set/"), std::string::npos) << "the settings stayed open";
    }
}
