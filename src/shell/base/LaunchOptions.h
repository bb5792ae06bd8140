#pragma once
// The game's command line. Every flag is listed once in a table, which also prints the usage.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest
{
    int64_t frame = 0;
    std::string path;
};

// A headless screen that takes a new size from a frame on, as a resized window does.
struct ResizeRequest
{
    int64_t frame = 0;
    int width = 0;
    int height = 0;
};

struct LaunchOptions
{
    bool headless = false;
    // The headless platform says it is a phone's.
    bool mobile = false;
    int width = 1080;
    int height = 1920;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<double> fixedDt;
    std::string inputFile;
    std::vector<ScreenshotRequest> screenshots;
    // Buttons tapped by name (`path` holds the name) and layout reports, at chosen frames.
    std::vector<ScreenshotRequest> taps;
    std::vector<ScreenshotRequest> layoutReports;
    std::vector<ResizeRequest> resizes;
    std::string dataDir;
    std::string resourcesDir;
    std::string language;
    std::string level;
    std::optional<int> pack;
    bool autoplay = false;
    bool autoplayNewPlayer = false;
    std::string autoplayUntil;
    // The painting bot of --level leaves the run going once the level is done.
    bool autoplayStay = false;
    // The bots print their touches for a driver outside the game instead of making them.
    bool autoplayTouchesPrinted = false;
    // A bot plays this whole pack from the map interface on.
    std::optional<int> autoplayPack;
    // Bots play every pack of the catalogue; with `seconds` they start over after the last one.
    bool autoplayAllPacks = false;
    std::string frameTimesFile;
    std::optional<std::string> logLevel;
    std::vector<int64_t> pauseAt;
    std::vector<int64_t> resumeAt;
    bool printRecords = false;
    // --export-replay LEVEL OUT.gif: the level's replay written as a GIF, the game not started.
    std::string exportReplayLevel;
    std::string exportReplayFile;
    // A picture to make a level of the player's own pack.
    std::string importImage;
    std::map<std::string, std::string> settings;
    // "none", "instant" or "manual"; empty picks manual in a window and instant headless.
    std::string ads;
    // A deep link to open at start, as the platform would hand it over.
    std::string openUrl;
    // The pack bot ends the run after painting this many tiles.
    std::optional<int> autoplayTiles;
    // With a fixed step, the wall clock starts at this unix second (UTC) instead of now.
    std::optional<int64_t> startTime;

    bool showHelp = false;
    bool showVersion = false;
};

class LaunchOptionsParser
{
public:
    // Fills `options`; on a bad flag returns false with a one-line message in `error`.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
    static std::string Usage();
};
