/*
 * Plays the built game headless through the shipped packs, then judges the run by its printed log,
 * its saved store and its frame-time file. The expected pack count and the length of the run are
 * counted from the content folders, so they follow what ships. A second test feeds small
 * hand-written frame-time files to the shell script that checks such files, and compares its exit
 * codes.
 */
#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace
{
// A file that cannot be opened gives an empty string, so the caller's searches fail instead of
// this read.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks only at the top level of the folder; each comparison adds 0 or 1. A missing folder throws.
int ShippedPackCount()
{
    int packs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ISO_RESOURCES_DIR) / "Data"))
        packs += entry.path().extension() == ".bytes";
    return packs;
}

// Goes down into subfolders, unlike the pack count.
int ShippedLevelCount()
{
    int levels = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(ISO_SOURCE_DIR) / "content" / "levels"))
        levels += entry.path().extension() == ".lvl";
    return levels;
}
} // namespace

// A round over the catalogue takes about 12 s of game time a picture, so 18 s a picture see it end
// and the next begin, however many pictures ship.
TEST(PackTour, PlaysEveryPackThenStartsOverOnClearedRecords)
{
    TempDataDir data("pack-tour");
    std::filesystem::create_directories(data.path);
    const std::filesystem::path times = data.path / "frame-times.txt";
    const int seconds = 18 * ShippedLevelCount();
    GameRun run =
        RunGame("--headless --fixed-dt 0.0166666667 --seconds " + std::to_string(seconds) +
                " --autoplay-pack all --ads instant " + data.Arg() + " --frame-times " + times.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The text is cut at this marker so that packs and levels finished after it are not counted in
    // the first round.
    const size_t roundEnd =
        run.output.find("autoplay: round 1 over " + std::to_string(ShippedPackCount()) + " packs finished");
    ASSERT_NE(roundEnd, std::string::npos) << run.output;
    const std::string firstRound = run.output.substr(0, roundEnd);
    std::vector<std::string> finished;
    std::regex packLine(R"(autoplay: pack (\d+) finished)");
    for (std::sregex_iterator it(firstRound.begin(), firstRound.end(), packLine), end; it != end; ++it)
        finished.push_back((*it)[1]);
    ASSERT_EQ(finished.size(), size_t(ShippedPackCount())) << run.output;
    EXPECT_EQ(finished.front(), "40") << "the tutorial pack leads the list";
    // Two rounds would need about 24 s a picture and the run lasts 18, so the second one must not
    // be reported as finished.
    EXPECT_EQ(run.output.find("autoplay: round 2"), std::string::npos) << run.output;

    {
        // The second round starts from the first pack again, on records without the first round's.
        std::string last;
        // Each match overwrites the one before, leaving the level finished last in round one. The
        // second round has not got back to it, so finding its record would mean the records were
        // not cleared.
        std::regex levelLine(R"(autoplay: (\S+) finished and replayed)");
        for (std::sregex_iterator it(firstRound.begin(), firstRound.end(), levelLine), end; it != end; ++it)
            last = (*it)[1];
        ASSERT_FALSE(last.empty()) << firstRound;
        KeyValueStore store(data.path);
        const std::string records = store.GetText("UserMapRecord");
        EXPECT_EQ(records.find("\"levelName\":\"" + last + "\""), std::string::npos) << records;
        EXPECT_NE(records.find("\"levelName\":\"40-1\""), std::string::npos) << records;
    }

    const std::string log = ReadFile(times);
    std::smatch round;
    ASSERT_TRUE(std::regex_search(log, round, std::regex(R"(\nround 1 rss_kb (\d+) frame (\d+)\n)")))
        << log.size();
    EXPECT_GT(std::stol(round[1]), 10'000);
    // The frame the round ends in resets every record, and counts with the loading frames.
    EXPECT_TRUE(
        std::regex_search(log, std::regex(R"(\nround 1 rss_kb \d+ frame \d+\nframe \d+ \d+\.\d{3} 1\n)")))
        << log.size();
    // At 60 frames a second, a run of 100 s has to end on frame 6000.
    EXPECT_TRUE(std::regex_search(
        log, std::regex(R"(\nend rss_kb \d+ frame )" + std::to_string(seconds * 60) + "\n$")));
    EXPECT_NE(log.find("\nframe 1 "), std::string::npos);
    // Frame 2000 comes about 33 s into the run; the closing 0 marks play, where 1 marks loading.
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(\nframe 2000 \d+\.\d{3} 0\n)")))
        << "painting, not loading";
}

TEST(PackTour, FrameTimeCheckerHoldsTheSoakLimits)
{
    struct Case
    {
        const char* name;
        const char* records;
        int exitCode;
    };
    // The rows bracket each limit: play passes at 16.5 and fails at 16.7, loading passes at 650
    // and fails at 701, memory growth from 1000 passes at 1050 and fails at 1051. Exit code 1
    // means a broken limit or no finished round, 2 a line that cannot be read.
    const Case cases[] = {
        {"within",
         "frame 1 650.0 1\nframe 2 16.5 0\nround 1 rss_kb 1000 frame 2\nround 2 rss_kb 1040 frame 2\n"
         "end rss_kb 1050 frame 2\n",
         0},
        {"slow play", "frame 1 1.0 1\nframe 2 16.7 0\nround 1 rss_kb 1000 frame 2\n", 1},
        {"slow loading", "frame 1 701.0 1\nframe 2 1.0 0\nround 1 rss_kb 1000 frame 2\n", 1},
        {"growth", "frame 1 1.0 0\nround 1 rss_kb 1000 frame 1\nround 2 rss_kb 1051 frame 1\n", 1},
        {"growth at the end", "frame 1 1.0 0\nround 1 rss_kb 1000 frame 1\nend rss_kb 1060 frame 1\n", 1},
        {"no round", "frame 1 1.0 0\nend rss_kb 1000 frame 1\n", 1},
        {"garbage", "frame 1 fast 0\nround 1 rss_kb 1000 frame 1\n", 2},
    };
    TempDataDir dir("frame-times");
    std::filesystem::create_directories(dir.path);
    for (const Case& c : cases)
    {
        const std::filesystem::path file = dir.path / "times.txt";
        // The temporary stream truncates the previous case's file and closes at the end of the
        // statement, so the script reads complete text.
        std::ofstream(file) << "# header\n" << c.records;
        const std::string command = std::string("bash ") + ISO_SOURCE_DIR + "/scripts/check-frame-times.sh " +
                                    file.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // A script ended by a signal counts as -1, which no case expects.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << c.name;
    }
}
