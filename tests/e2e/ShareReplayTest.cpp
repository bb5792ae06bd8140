#include "e2e/Journey.h"
#include "engine/image/Png.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
struct DecodedGif
{
    int frames = 0;
    Image last;
    std::string output;
};

// The film as Debian's PIL reads it.
DecodedGif DecodeWithPil(const std::filesystem::path& gif)
{
    const std::filesystem::path last = gif.string() + ".last.png";
    const std::string command = std::string("/usr/bin/python3 ") + ISO_SOURCE_DIR +
                                "/tests/e2e/scripts/gif_frames.py " + gif.string() + " " + last.string() +
                                " 2>&1";
    DecodedGif decoded;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return decoded;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        decoded.output += buffer;
    pclose(pipe);
    std::smatch match;
    if (std::regex_search(decoded.output, match, std::regex("frames (\\d+)")))
        decoded.frames = std::stoi(match[1]);
    if (std::filesystem::exists(last))
        decoded.last = ReadPngFile(last.string());
    return decoded;
}

int StepsIn(const std::string& output)
{
    std::smatch match;
    return std::regex_search(output, match, std::regex("(\\d+) steps in")) ? std::stoi(match[1]) : -1;
}
} // namespace

// A level nobody has painted exports its own replay: a GIF a real decoder reads, with no more
// frames than steps, and nothing else written, not even the data folder.
TEST(ShareReplay, TheCommandLineWritesAGifOfAnUnpaintedLevel)
{
    TempDataDir folder("export-replay");
    std::filesystem::create_directories(folder.path);
    const std::filesystem::path data = folder.path / "data";
    const std::filesystem::path gif = folder.path / "40-1.gif";
    GameRun run = RunGame("--export-replay 40-1 " + gif.string() + " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
    const DecodedGif decoded = DecodeWithPil(gif);
    ASSERT_GT(decoded.frames, 1) << decoded.output;
    EXPECT_LE(decoded.frames, StepsIn(run.output)) << run.output;
    EXPECT_FALSE(decoded.last.Empty());
}

// What cannot be exported says why in one line, fails the run and leaves no file.
TEST(ShareReplay, TheCommandLineRefusesInOneLine)
{
    TempDataDir folder("export-replay-bad");
    std::filesystem::create_directories(folder.path / "a-folder");
    const std::string dir = folder.path.string();
    const struct
    {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"99-9 " + dir + "/x.gif", "no level named '99-9'"},
        {"nonsense " + dir + "/x.gif", "no level named 'nonsense'"},
        {"40-1 " + dir + "/missing/x.gif", "no such folder to write into"},
        {"40-1 " + dir + "/a-folder", "is a folder"},
        {"40-1 /proc/isopaint-share.gif", "cannot be written"},
    };
    for (const auto& c : cases)
    {
        GameRun run = RunGame("--export-replay " + c.arguments + " --data-dir " + dir + "/data");
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder.path / "x.gif"));
    }
    EXPECT_NE(RunGame("--export-replay 40-1").exitCode, 0);
}

namespace
{
// A player who finished 40-1 reopens it and taps Share, with the pictures folder at `pictures`.
GameRun ShareFinishedLevel(Journey& player, const std::filesystem::path& pictures,
                           const std::string& more = {})
{
    player.Play("--level 40-1 --autoplay");
    return RunGame(
        "--headless --fixed-dt 0.016666 --frames 260 --level 40-1 --tap 200:ShareBtn --log-level info " +
            more + " --layout-report 230:" + (player.Path() / "layout.json").string() + " --data-dir " +
            player.Path().string(),
        "env XDG_PICTURES_DIR=" + pictures.string());
}

// The text of the notice on screen in the layout report the share run wrote; empty when none.
std::string NoticeShown(const Journey& player)
{
    std::ifstream file(player.Path() / "layout.json");
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    for (const nlohmann::json& widget : layout.is_object() ? layout["widgets"] : nlohmann::json::array())
        if (widget.value("path", "") == "Notice/Strip/Text")
            return widget.value("text", "");
    return {};
}
} // namespace

// The Share button of a finished level puts its replay and its picture in the pictures folder and
// says so; the GIF ends on the PNG's picture, and the command line's GIF of the same level ends
// there too.
TEST(ShareReplay, TheShareButtonKeepsTheReplayAndThePictureInThePicturesFolder)
{
    Journey player("share-button");
    PassTheTutorial(player.Path());
    const std::filesystem::path pictures = player.Path() / "pictures";
    const std::filesystem::path shot = player.Path() / "shared.png";
    GameRun run = ShareFinishedLevel(player, pictures, "--screenshot 230:" + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path folder = pictures / "isopaint";
    EXPECT_EQ(NoticeShown(player), "Replay and picture saved in " + folder.string());
    EXPECT_NE(run.output.find("shared 40-1: " + (folder / "isopaint-40-1.gif").string()), std::string::npos)
        << run.output;
    const Image picture = ReadPngFile((folder / "isopaint-40-1.png").string());
    const DecodedGif shared = DecodeWithPil(folder / "isopaint-40-1.gif");
    ASSERT_GT(shared.frames, 1) << shared.output;
    EXPECT_TRUE(shared.last == picture);

    const std::filesystem::path exported = player.Path() / "exported.gif";
    GameRun command =
        RunGame("--export-replay 40-1 " + exported.string() + " " + " --data-dir " + player.Path().string());
    ASSERT_EQ(command.exitCode, 0) << command.output;
    const DecodedGif fromCommand = DecodeWithPil(exported);
    EXPECT_LE(fromCommand.frames, StepsIn(command.output));
    EXPECT_TRUE(fromCommand.last == picture);
}

// A pictures folder that cannot be made is reported to the player and in the log; the game goes on.
TEST(ShareReplay, AFolderThatCannotBeMadeIsReported)
{
    Journey player("share-button-fails");
    PassTheTutorial(player.Path());
    const std::filesystem::path blocker = player.Path() / "not-a-folder";
    std::ofstream(blocker) << "a file where the folder would go";
    GameRun run = ShareFinishedLevel(player, blocker);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("share 40-1: "), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(blocker / "isopaint"));
    EXPECT_EQ(NoticeShown(player).rfind("The replay could not be saved: ", 0), 0u) << NoticeShown(player);
}
