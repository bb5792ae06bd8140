/*
 * Parse turns a list of command line words into LaunchOptions, or returns false and puts a reason
 * into the error string. The tests cover values written as the next word or after "=", flags that
 * may be repeated, flags with an optional word, and flags that are accepted only together with
 * another. Each parse that must succeed is asserted first, because the field checks after it mean
 * nothing otherwise.
 */
#include "shell/base/LaunchOptions.h"

#include <gtest/gtest.h>

TEST(LaunchOptions, ReadsTheHeadlessFlags)
{
    LaunchOptions o;
    std::string error;
    // One run mixes both spellings, as in "--frames=120" and "--size" followed by its value, and
    // repeats --screenshot, whose values gather in a list.
    ASSERT_TRUE(LaunchOptionsParser::Parse(
        {"--headless",   "--size",        "720x1280",     "--frames=120", "--fixed-dt",  "0.016666",
         "--screenshot", "10:/tmp/a.png", "--screenshot", "20:b.png",     "--data-dir",  "d",
         "--log-level",  "info",          "--pause-at",   "30",           "--resume-at", "40",
         "--setting",    "app_id=x=y",    "--resize",     "50:1920x1080"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.016666);
    ASSERT_EQ(o.screenshots.size(), 2u);
    // "10:/tmp/a.png" splits at the colon into frame 10 and the path after it.
    EXPECT_EQ(o.screenshots[0].frame, 10);
    EXPECT_EQ(o.screenshots[0].path, "/tmp/a.png");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.pauseAt, std::vector<int64_t>{30});
    // Only the first "=" separates name from value, so "app_id=x=y" keeps the second one in the
    // value.
    EXPECT_EQ(o.settings.at("app_id"), "x=y");
    ASSERT_EQ(o.resizes.size(), 1u);
    // "50:1920x1080" reads as frame, width and height.
    EXPECT_EQ(o.resizes[0].frame, 50);
    EXPECT_EQ(o.resizes[0].width, 1920);
    EXPECT_EQ(o.resizes[0].height, 1080);
}

TEST(LaunchOptions, RefusesBadFlagsWithAOneLineReason)
{
    // A command line that must be refused, with the text its reason must contain.
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases cover unknown flags, missing values, numbers out of range or with trailing letters
    // such as "12x", malformed pairs such as "100" for a size, values given to a flag that takes
    // none, and flags used without the one they depend on. For --start-time the last two bad
    // values come with --fixed-dt, so that the value itself is refused and not the missing
    // companion.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "option --frames needs a value N"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "12x"}, "bad value '12x' for --frames"},
        {{"--size", "100"}, "bad value '100' for --size"},
        {{"--size", "0x100"}, "bad value '0x100' for --size"},
        {{"--resize", "0:100x100"}, "bad value '0:100x100' for --resize"},
        {{"--resize", "10:100"}, "bad value '10:100' for --resize"},
        {{"--fixed-dt", "-1"}, "bad value '-1' for --fixed-dt"},
        {{"--screenshot", "abc"}, "bad value 'abc' for --screenshot"},
        {{"--log-level", "loud"}, "bad value 'loud' for --log-level"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--setting", "=1"}, "bad value '=1' for --setting"},
        {{"--autoplay-pack", "every"}, "bad value 'every' for --autoplay-pack"},
        {{"--frame-times"}, "option --frame-times needs a value FILE"},
        {{"--start-time", "1798000000"}, "option --start-time needs --fixed-dt"},
        {{"--fixed-dt", "0.01", "--start-time", "-5"}, "bad value '-5' for --start-time"},
        {{"--fixed-dt", "0.01", "--start-time", "99999999999999"},
         "bad value '99999999999999' for --start-time"},
        {{"--autoplay-tiles", "0"}, "bad value '0' for --autoplay-tiles"},
        {{"--autoplay-tiles", "5"}, "option --autoplay-tiles needs --autoplay-pack"},
        {{"--export-replay", "40-1"}, "option --export-replay needs two values LEVEL OUT.gif"},
        {{"--export-replay=40-1"}, "option --export-replay needs two values LEVEL OUT.gif"},
        {{"--export-replay", "", "out.gif"}, "bad values '' 'out.gif' for --export-replay"},
    };
    for (const Case& c : cases)
    {
        // Fresh for each case, so nothing accepted from one command line can influence the next.
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(LaunchOptionsParser::Parse(c.args, o, error)) << c.args[0];
        // Searched as a part of the error, so the parser may put more text around the reason as
        // long as it stays on one line.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(LaunchOptions, UsageListsEveryFlag)
{
    std::string usage = LaunchOptionsParser::Usage();
    // The list is written by hand, so a new flag is checked here only once it is added.
    for (const char* flag :
         {"--headless", "--size", "--frames", "--seconds", "--fixed-dt", "--input", "--screenshot",
          "--data-dir", "--log-level", "--pause-at", "--help", "--version"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// The export takes its two words, written apart or with the first after "=".
TEST(LaunchOptions, ExportReplayTakesALevelAndAFile)
{
    // The file name holds a space and must arrive as one word. The --headless after it shows that
    // the parser takes exactly two values and then goes on reading flags.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--export-replay", "40-1", "a b.gif", "--headless"},
          std::vector<std::string>{"--export-replay=40-1", "a b.gif", "--headless"}})
    {
        LaunchOptions o;
        std::string error;
        ASSERT_TRUE(LaunchOptionsParser::Parse(args, o, error)) << error;
        EXPECT_EQ(o.exportReplayLevel, "40-1");
        EXPECT_EQ(o.exportReplayFile, "a b.gif");
        EXPECT_TRUE(o.headless);
    }
    EXPECT_NE(LaunchOptionsParser::Usage().find("--export-replay LEVEL OUT.gif"), std::string::npos);
}

TEST(LaunchOptions, AutoplayTakesAnOptionalNewPlayerWord)
{
    LaunchOptions plain, newPlayer, wrong;
    std::string error;
    // The word after --autoplay is optional: --headless is read as a flag of its own here, not as
    // that word.
    ASSERT_TRUE(LaunchOptionsParser::Parse({"--autoplay", "--headless"}, plain, error)) << error;
    EXPECT_TRUE(plain.autoplay);
    EXPECT_FALSE(plain.autoplayNewPlayer);
    EXPECT_TRUE(plain.headless);
    ASSERT_TRUE(LaunchOptionsParser::Parse({"--headless", "--autoplay", "new-player"}, newPlayer, error))
        << error;
    EXPECT_TRUE(newPlayer.autoplayNewPlayer);
    // A following word other than a flag is not skipped; one the parser does not know makes the
    // whole command line fail.
    EXPECT_FALSE(LaunchOptionsParser::Parse({"--autoplay", "everything"}, wrong, error));
}

TEST(LaunchOptions, AutoplayPackTakesAPackIdOrAll)
{
    LaunchOptions one, all;
    std::string error;
    ASSERT_TRUE(LaunchOptionsParser::Parse({"--autoplay-pack", "3"}, one, error)) << error;
    EXPECT_EQ(one.autoplayPack, 3);
    EXPECT_FALSE(one.autoplayAllPacks);
    // "all" sets its own field and leaves the pack number empty, so a caller has to look at both.
    ASSERT_TRUE(LaunchOptionsParser::Parse({"--autoplay-pack", "all", "--frame-times", "t.txt"}, all, error))
        << error;
    EXPECT_TRUE(all.autoplayAllPacks);
    EXPECT_FALSE(all.autoplayPack);
    EXPECT_EQ(all.frameTimesFile, "t.txt");
}

TEST(LaunchOptions, AStartTimeAndATileBudgetGoWithTheRunsTheyShape)
{
    LaunchOptions o;
    std::string error;
    // Both dependent flags are accepted here because their companions are present: --start-time
    // goes with --fixed-dt, and --autoplay-tiles with --autoplay-pack.
    ASSERT_TRUE(LaunchOptionsParser::Parse({"--fixed-dt", "0.02", "--start-time", "1798000000",
                                            "--autoplay-pack", "1", "--autoplay-tiles", "43"},
                                           o, error))
        << error;
    EXPECT_EQ(o.startTime, 1798000000);
    EXPECT_EQ(o.autoplayTiles, 43);
}
