/*
 * Lists the levels by running levelc on each entry of the Data folder, then has the bot play them
 * one at a time in the real game. Each run gets its own data folder, and its printed output, exit
 * code and stored record must all agree that the level was finished.
 */
#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace
{
// Every level name of every shipped pack, as `levelc dump` lists them.
std::vector<std::string> ShippedLevels()
{
    std::vector<std::string> levels;
    std::filesystem::path data = std::filesystem::path(ISO_RESOURCES_DIR) / "Data";
    for (const auto& entry : std::filesystem::directory_iterator(data))
    {
        std::string command = std::string(ISO_BINARY_DIR) + "/levelc dump " + entry.path().string();
        FILE* pipe = popen(command.c_str(), "r");
        std::string json;
        char buffer[4096];
        size_t n = 0;
        while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            json.append(buffer, n);
        if (pipe)
            pclose(pipe);
        // Only a key directly followed by an object opening with mapData counts: "40-1":
        // {"mapData" yields 40-1.
        std::regex name(R"re("(\d+-\d+)": \{\s*"mapData")re");
        for (std::sregex_iterator it(json.begin(), json.end(), name), end; it != end; ++it)
            levels.push_back((*it)[1]);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}
} // namespace

TEST(ShippedLevels, TheBotPaintsEveryLevelToTheEndAndItsReplayLastsTwoSeconds)
{
    std::vector<std::string> levels = ShippedLevels();
    // Without this floor, an empty list would skip the loop and pass.
    ASSERT_GE(levels.size(), 106u);
    for (const std::string& level : levels)
    {
        TempDataDir data("level-" + level);
        // 20000 frames of 0.016666 s give the bot about 333 s of game time.
        GameRun run = RunGame("--headless --fixed-dt 0.016666 --frames 20000 --level " + level +
                              " --autoplay " + data.Arg());
        EXPECT_EQ(run.exitCode, 0) << level << "\n" << run.output;
        EXPECT_NE(run.output.find("autoplay: " + level + " finished and replayed"), std::string::npos)
            << level << "\n"
            << run.output;
        // 2 s whatever the number of steps, plus at most the frame that ends it.
        std::smatch lasted;
        // Stops the test here on no match, since std::stod would throw on the empty capture.
        ASSERT_TRUE(std::regex_search(run.output, lasted, std::regex("replay lasted ([0-9.]+) s"))) << level;
        EXPECT_GE(std::stod(lasted[1]), 2.0 - 1e-3) << level;
        // A last frame of 0.016666 s gives at most 2.016666, inside the 2.02 limit.
        EXPECT_LE(std::stod(lasted[1]), 2.0 + 0.02) << level;
        KeyValueStore store(data.path);
        std::string records = store.GetText("UserMapRecord");
        // Matches raw text, so isFinish must directly follow levelName in the record.
        EXPECT_NE(records.find("\"levelName\":\"" + level + "\",\"isFinish\":true"), std::string::npos)
            << level;
    }
}
