// Every window a player meets, reached by playing the real game headless (prepared progress, taps
// on the buttons by name, the painting bot), in every shipped language on the reference phone and
// in English and simplified Chinese on two more shapes, in English on desktop windows and a small
// phone, and in windows resized while open. Each picture lands in build/screens/<language>/<size>/
// beside the layout report of the same frame; the test holds each report to the layout rules and
// checks that the window it is meant to show is on screen.
#include "e2e/Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Shot
{
    int frame;
    const char* name;
    // A window the picture must show.
    const char* window;
    // The advert banner shows along the bottom, clear of everything tappable and below any
    // pop-up's dimming.
    bool banner = false;
    // A tutorial step: its dimming reaches every edge and its hint panel covers nothing.
    bool tutorial = false;
    // The pack list dragged to its end: its last card is whole on screen.
    bool listEnd = false;
};

struct Tap
{
    int frame;
    const char* button;
};

struct Scenario
{
    const char* name;
    // The prepared progress the run starts from.
    const char* progress;
    std::string arguments;
    std::vector<Tap> taps;
    std::vector<Shot> shots;
};

// A new player: nothing stored yet.
constexpr const char* kNewPlayer = "new-player";
// A returning player: the first-run tutorial done with its level, buckets to spare.
constexpr const char* kReturning = "returning";
// The same player with a second level finished: the next finish is the third.
constexpr const char* kTwoFinished = "two-finished";
// The returning player who turned the colour-blind switch on in the settings window.
constexpr const char* kColourBlind = "colour-blind";

const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios = {
        {"first-run", kNewPlayer, "--frames 60", {}, {{60, "first-run", "Panel_Map", false, true}}},
        {"map",
         kReturning,
         "--frames 210",
         {{61, "SetBtn"}, {101, "Panel_Set/Close"}, {131, "PaintBucketBtn"}},
         {{12, "loading", "Panel_Load"},
          {60, "pack-list", "Panel_SetPanle"},
          {100, "settings", "Panel_Set"},
          {170, "free-bucket", "Panel_Pop/FreeBucket"}}},
        {"no-video",
         kReturning,
         "--frames 140 --ads none",
         {{61, "PaintBucketBtn"}, {101, "FreeBucket/WatchAd"}},
         {{140, "no-video", "Panel_Pop/VideoUnavailable"}}},
        // The pack list dragged to its end: the cards below the first screen, names and all.
        {"pack-list-end",
         kReturning,
         "--frames 130 --input " + std::string(ISO_SOURCE_DIR) + "/tests/ui/screens/scroll_packs.txt",
         {},
         {{130, "pack-list-end", "Panel_Map", false, false, true}}},
        {"pack", kReturning, "--frames 150 --pack 1", {}, {{150, "world-map", "Panel_Fixed"}}},
        // A picture of the player's own dropped on the window: the level it becomes, before Add.
        {"my-picture",
         kReturning,
         "--frames 100 --input " + std::string(ISO_SOURCE_DIR) + "/tests/ui/screens/drop_picture.txt",
         {},
         {{100, "my-picture", "Panel_Import/Picture/Add"}}},
        // The painting view zoomed in by the wheel, then the hint for the last tiles of a colour
        // whose button is tapped again.
        {"zoom",
         kReturning,
         "--frames 170 --level 1-1 --input " + std::string(ISO_SOURCE_DIR) + "/tests/ui/screens/zoom_in.txt",
         {{125, "ColorBtn2"}, {145, "ColorBtn2"}},
         {{120, "painting-zoomed", "Panel_GamePlay"}, {165, "last-tiles-hint", "Panel_GamePlay"}}},
        // The painting screen with the banner of the windowed advert mode.
        {"rating",
         kReturning,
         "--frames 760 --level 1-1 --autoplay --autoplay-stay --ads manual",
         {{701, "Panel_Star/close"}},
         {{300, "painting", "Panel_GamePlay", true},
          {700, "rating", "Panel_Star", true},
          {760, "end-screen", "Panel_GamePlay/NextPicture", true}}},
        // Colour-blind mode: a glyph on every colour button and on the highlighted tiles.
        {"colour-blind",
         kColourBlind,
         "--frames 140 --level 2-9",
         {{120, "ColorBtn2"}},
         {{140, "colour-blind-glyphs", "Panel_GamePlay/Scroll View/Viewport/Content/ColorBtn2/UIGlyph"}}},
        // The picture of the day painted on its day (2-6 on the runs' date): the end screen says
        // the bonus star came with it.
        {"daily-bonus",
         kReturning,
         "--frames 700 --level 2-6 --autoplay --autoplay-stay",
         {{650, "Panel_Star/close"}},
         {{700, "daily-bonus", "Panel_GamePlay/DailyBonus/Label"}}},
        // A finished picture opened again: its replay buttons and the way to the next one.
        {"reopened",
         kTwoFinished,
         "--frames 150 --level 1-1",
         {},
         {{150, "reopened-level", "Panel_GamePlay/NextPicture"}}},
        {"offer",
         kTwoFinished,
         "--frames 1000 --level 1-2 --autoplay --autoplay-stay --ads manual",
         {{841, "Claim"}},
         {{700, "end-of-level", "Panel_GamePlay", true},
          {840, "capacity-offer", "Panel_Limit/limit1", true},
          {1000, "capacity-advert", "Panel_Limit/limit2", true}}},
        // The first run played by the bot that taps only what the tutorial lights.
        {"tutorial",
         kNewPlayer,
         "--frames 800 --autoplay new-player",
         {},
         {{48, "tutorial-level", "Panel_Map", false, true},
          {66, "tutorial-colour", "UGUIMask", false, true},
          {100, "tutorial-paint", "tutorialMask", false, true},
          {150, "tutorial-second-colour", "UGUIMask", false, true},
          // The frame the last step shows its hint on the pack's map, before the bot's tap.
          {528, "tutorial-any-picture", "tutorialText", false, true}}},
    };
    return scenarios;
}

struct Screen
{
    int width, height;
};

// One screen shape in one language: a run of every scenario.
struct Case
{
    Screen screen;
    const char* language;
};

// Every shipped language on the reference phone; the other shapes in one language of each
// writing system, spaced and unspaced.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const char* language :
         {"en", "zh-Hans", "zh-Hant", "ja", "ko", "th", "vi", "id", "es", "pt", "fr", "ru"})
        cases.push_back({{1080, 1920}, language});
    for (const Screen screen : {Screen{1080, 2340}, Screen{1536, 2048}})
        for (const char* language : {"en", "zh-Hans"})
            cases.push_back({screen, language});
    // Desktop windows of both orientations and a small phone: the interface fits whichever side
    // keeps its reference layout whole.
    for (const Screen screen : {Screen{1920, 1080}, Screen{1280, 720}, Screen{1000, 700}, Screen{720, 1280}})
        cases.push_back({screen, "en"});
    return cases;
}

// The sanitizer stage sets ISO_SCREENS_SAMPLE: every scenario once in a script of each kind on the
// reference phone and once on a landscape desktop window runs the same windows and code paths in a
// fifth of the time, and the full run of the normal build judges every layout.
std::vector<Case> CasesToPlay()
{
    std::vector<Case> cases = Cases();
    if (!std::getenv("ISO_SCREENS_SAMPLE"))
        return cases;
    std::erase_if(cases,
                  [](const Case& c)
                  {
                      const std::string language = c.language;
                      const bool phone = c.screen.width == 1080 && c.screen.height == 1920;
                      const bool desktop = c.screen.width == 1920 && c.screen.height == 1080;
                      return !((phone && (language == "en" || language == "ja" || language == "th")) ||
                               desktop);
                  });
    return cases;
}

// Windows dragged to new shapes while the pack list, then a level, is on screen; each picture is
// of the very frame the window took its new shape in.
const std::vector<Scenario>& Resizes()
{
    static const std::vector<Scenario> scenarios = {
        {"resized-pack-list",
         kReturning,
         "--frames 150 --resize 70:1280x720 --resize 110:1000x700 --resize 150:720x1280",
         {},
         {{70, "resized-pack-list-1280x720", "Panel_Map"},
          {110, "resized-pack-list-1000x700", "Panel_Map"},
          {150, "resized-pack-list-720x1280", "Panel_Map"}}},
        {"resized-level",
         kReturning,
         "--frames 350 --level 1-1 --autoplay --autoplay-stay --resize 150:1920x1080 --resize 200:1000x700 "
         "--resize 250:720x1280 --resize 300:1080x2340 --resize 350:1280x720",
         {},
         {{150, "resized-level-1920x1080", "Panel_GamePlay"},
          {200, "resized-level-1000x700", "Panel_GamePlay"},
          {250, "resized-level-720x1280", "Panel_GamePlay"},
          {300, "resized-level-1080x2340", "Panel_GamePlay"},
          {350, "resized-level-1280x720", "Panel_GamePlay"}}},
    };
    return scenarios;
}

// Every run's clock starts at a set time, the runs one after the other as a player would make
// them: what the stored progress shows (the bucket counter, the offers) then depends neither on
// the day the test runs nor on how long the machine took for the set-up runs.
constexpr int64_t kFirstRun = 1798000000;
// The set-up's first run plays 20000 frames (about 333 seconds), its second 3000 (50 seconds),
// its third, 60 seconds later, 130 frames.
constexpr int64_t kSecondRun = kFirstRun + 400;
constexpr int64_t kScenarioRuns = kSecondRun + 100;

GameRun RunHeadless(const std::string& arguments, int64_t startTime)
{
    return RunGame("--headless --fixed-dt 0.016666 --start-time " + std::to_string(startTime) + " " +
                   arguments);
}

class ScreensTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        work = fs::temp_directory_path() / ("isopaint-screens-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / kNewPlayer);
        const fs::path returning = work / kReturning;
        GameRun first =
            RunHeadless("--autoplay new-player --frames 20000 --data-dir " + returning.string(), kFirstRun);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        Refill(returning);
        const fs::path two = work / kTwoFinished;
        fs::copy(returning, two, fs::copy_options::recursive);
        GameRun second =
            RunHeadless("--level 1-1 --autoplay --frames 3000 --data-dir " + two.string(), kSecondRun);
        ASSERT_EQ(second.exitCode, 0) << second.output;
        Refill(two);
        const fs::path colourBlind = work / kColourBlind;
        fs::copy(returning, colourBlind, fs::copy_options::recursive);
        GameRun switched = RunHeadless("--frames 130 --tap 60:SetBtn --tap 90:colourblind_btn --data-dir " +
                                           colourBlind.string(),
                                       kSecondRun + 60);
        ASSERT_EQ(switched.exitCode, 0) << switched.output;
    }
    static void TearDownTestSuite() { fs::remove_all(work); }

    static fs::path work;
};
fs::path ScreensTest::work;

struct Outcome
{
    std::vector<std::string> failures;
};

std::string SizeName(const Screen& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

bool Shows(const nlohmann::json& report, const std::string& window)
{
    for (const auto& w : report["widgets"])
    {
        const std::string path = w["path"];
        if (path.find("/" + window + "/") != std::string::npos || path.ends_with("/" + window))
            return true;
    }
    return false;
}

struct Box
{
    float x, y, w, h;
};

Box BoxOf(const nlohmann::json& widget)
{
    const auto& b = widget["box"];
    return {b[0], b[1], b[2], b[3]};
}

// Overlapping by more than rounding; an empty box (a node scaled to nothing) meets nothing.
bool Meet(const Box& a, const Box& b)
{
    constexpr float kTolerance = 2;
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kTolerance && h > kTolerance;
}

// The dimming covers the whole screen, and a hint panel lies over nothing of the interface but
// full-screen backdrops and what the step draws above the dimming (the lit item, the hand).
void CheckTutorialLayer(const nlohmann::json& report, const Screen& screen, const std::string& at,
                        Outcome& outcome)
{
    int maskOrder = -1;
    for (const auto& w : report["widgets"])
        if (w["path"].get<std::string>().ends_with("/UGUIMask"))
        {
            const Box b = BoxOf(w);
            maskOrder = w["order"];
            if (b.x > 1 || b.y > 1 || b.x + b.w < screen.width - 1 || b.y + b.h < screen.height - 1)
                outcome.failures.push_back(at + ": the tutorial's dimming leaves the screen's edges bright");
        }
    for (const auto& hint : report["widgets"])
    {
        const std::string path = hint["path"];
        if (!path.ends_with("/tutorialMask") && !path.ends_with("/tutorialText"))
            continue;
        for (const auto& w : report["widgets"])
        {
            const std::string other = w["path"];
            const Box b = BoxOf(w);
            const bool backdrop =
                b.x <= 1 && b.y <= 1 && b.x + b.w >= screen.width - 1 && b.y + b.h >= screen.height - 1;
            if (other == path || other.starts_with(path + "/") || backdrop ||
                other.ends_with("/tutorialHand") || (maskOrder >= 0 && w["order"] > maskOrder) ||
                !Meet(BoxOf(hint), b))
                continue;
            outcome.failures.push_back(at + ": the hint " + path + " lies over " + other);
        }
    }
}

constexpr const char* kBanner = "AdvertBanner/Strip";

// The banner's strip is on screen, and every pop-up mask on screen draws in front of it.
void CheckBanner(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    const nlohmann::json* strip = nullptr;
    for (const auto& w : report["widgets"])
        if (w["path"].get<std::string>().ends_with(kBanner))
            strip = &w;
    if (!strip)
    {
        outcome.failures.push_back(at + ": the banner is not on screen");
        return;
    }
    for (const auto& w : report["widgets"])
        if (w["path"].get<std::string>().ends_with("/_WindowBg") && w["order"] <= (*strip)["order"])
            outcome.failures.push_back(at + ": the banner draws over the dimming of " +
                                       w["path"].get<std::string>());
}

// The pack list shows whole cards, not only its title: three at least, or all when fewer.
void CheckCards(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    int cards = 0, whole = 0;
    for (const auto& w : report["widgets"])
        if (w["path"].get<std::string>().ends_with("/BigLvItem/BigLvItemClick"))
        {
            ++cards;
            whole += !w.value("clipped", false) && w["box"][3].get<float>() > 0;
        }
    if (cards > 0 && whole < std::min(cards, 3))
        outcome.failures.push_back(at + ": the pack list shows " + std::to_string(whole) +
                                   " whole cards of " + std::to_string(cards));
}

// At the end of the list the last card, the one after every shipped pack, can be seen whole. It
// is the player's own pack, empty in these runs: a line saying how to fill it stands in place of
// stars and a ring that would count nothing.
void CheckListEnd(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    const std::string card = "/BigLvItem/BigLvItemClick";
    const nlohmann::json* last = nullptr;
    bool hint = false, counts = false;
    for (const auto& w : report["widgets"])
    {
        const std::string path = w["path"].get<std::string>();
        if (path.ends_with(card))
        {
            last = &w;
            hint = counts = false;
        }
        hint |= path.ends_with(card + "/EmptyHint") && !w.value("text", "").empty();
        counts |= path.ends_with(card + "/StarCount") || path.ends_with(card + "/ProgressCriclebg");
    }
    if (!last || last->value("clipped", false) || (*last)["box"][3].get<float>() <= 0)
        outcome.failures.push_back(at + ": the pack list's last card is not whole on screen");
    if (!hint || counts)
        outcome.failures.push_back(
            at + ": the empty last card counts stars instead of saying how to add a picture");
}

std::optional<Box> AreaOf(const nlohmann::json& report, const char* key)
{
    if (!report.contains(key))
        return std::nullopt;
    const auto& a = report[key];
    return Box{a[0], a[1], a[2], a[3]};
}

// Over a level, the HUD's free-bucket offer stands clear of the picture as far as the area it is
// framed in shows it (a zoomed picture reaches past the area).
void CheckPlayArea(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    const std::optional<Box> area = AreaOf(report, "playArea"), picture = AreaOf(report, "picture");
    if (!area || !picture)
        return;
    const float x0 = std::max(area->x, picture->x), y0 = std::max(area->y, picture->y);
    const Box shown{x0, y0, std::min(area->x + area->w, picture->x + picture->w) - x0,
                    std::min(area->y + area->h, picture->y + picture->h) - y0};
    for (const auto& w : report["widgets"])
        if (w["path"].get<std::string>().ends_with("/FreeBucketBtn") && Meet(BoxOf(w), shown))
            outcome.failures.push_back(at + ": the free-bucket button lies over the picture");
}

// The end screen frames the finished picture below its plate and its stars, never under them, and
// gives it the whole band down to what stands below it across the screen's middle (the colour row,
// or buttons there); the picture fills that band one way or the other. Its stars come with the plate
// that names it.
void CheckEndScreen(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    const std::optional<Box> area = AreaOf(report, "playArea");
    if (!area)
        return;
    const float width = report["screen"][0];
    bool stars = false, popup = false;
    float plateBottom = 0, floor = report["screen"][1];
    std::string name;
    for (const auto& w : report["widgets"])
    {
        const std::string path = w["path"];
        const Box b = BoxOf(w);
        const bool plate =
            path.ends_with("/Panel_GamePlay/WellDone") || path.ends_with("/Panel_GamePlay/DailyBonus");
        const bool endStar = path.find("/Finish_welldone/") != std::string::npos;
        if ((plate || endStar) && Meet(b, *area))
            outcome.failures.push_back(at + ": " + path + " lies over the picture");
        if ((plate || endStar) && b.w > 1)
            plateBottom = std::max(plateBottom, b.y + b.h);
        stars = stars || (endStar && b.w > 1);
        popup = popup || path.ends_with("/_WindowBg");
        if (path.ends_with("/WellDone/PictureName") && b.w > 1)
            name = w.value("text", "");
    }
    if (!stars)
        return;
    if (name.empty())
        outcome.failures.push_back(at + ": the end screen's stars show without the plate naming the picture");
    if (popup)
        return;
    constexpr float kSlack = 3;
    for (const auto& w : report["widgets"])
    {
        const Box b = BoxOf(w);
        const bool below = w.value("button", false) || w["path"].get<std::string>().ends_with("/RowBg");
        if (below && b.w > 1 && b.y >= plateBottom - kSlack && b.x < width * 0.8f && b.x + b.w > width * 0.2f)
            floor = std::min(floor, b.y);
    }
    // The end buttons stand in rows a little taller than the buttons.
    const float rowSlack = 0.02f * report["screen"][1].get<float>();
    if (area->y > plateBottom + kSlack || area->y + area->h < floor - rowSlack)
        outcome.failures.push_back(at + ": the picture is framed in " + std::to_string(area->y) + ".." +
                                   std::to_string(area->y + area->h) + " of the free band " +
                                   std::to_string(plateBottom) + ".." + std::to_string(floor));
    const std::optional<Box> picture = AreaOf(report, "picture");
    if (picture && picture->w < 0.8f * area->w && picture->h < 0.8f * area->h)
        outcome.failures.push_back(at + ": the picture, " + std::to_string(picture->w) + "x" +
                                   std::to_string(picture->h) + ", is small in its band " +
                                   std::to_string(area->w) + "x" + std::to_string(area->h));
}

// Over a level every button keeps the Share button's margin from the screen's sides.
void CheckSideMargins(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    const float width = report["screen"][0];
    std::optional<float> margin;
    for (const auto& w : report["widgets"])
        if (w["path"].get<std::string>().ends_with("/Panel_GamePlay/ShareBtn"))
            margin = width - BoxOf(w).x - BoxOf(w).w;
    if (!margin)
        return;
    for (const auto& w : report["widgets"])
    {
        const Box b = BoxOf(w);
        const std::string path = w["path"];
        const bool hud = path.find("/Panel_GamePlay/") != std::string::npos ||
                         path.find("/Panel_Fixed/") != std::string::npos;
        if (hud && w.value("button", false) && b.w > 1 && std::min(b.x, width - b.x - b.w) < *margin - 1)
            outcome.failures.push_back(
                at + ": " + path + " stands " + std::to_string(std::min(b.x, width - b.x - b.w)) +
                " px from the screen's side, the Share button " + std::to_string(*margin));
    }
}

// The way to the next picture and the way to the map stand in one row: one size, one text size.
void CheckEndButtons(const nlohmann::json& report, const std::string& at, Outcome& outcome)
{
    const nlohmann::json *next = nullptr, *map = nullptr, *nextLabel = nullptr, *mapLabel = nullptr;
    for (const auto& w : report["widgets"])
    {
        const std::string path = w["path"];
        for (auto [end, slot] :
             {std::pair{"/Panel_GamePlay/NextPicture", &next}, std::pair{"/GOTOMAP", &map},
              std::pair{"/NextPicture/Label", &nextLabel}, std::pair{"/GOTOMAP/Label", &mapLabel}})
            if (path.ends_with(end))
                *slot = &w;
    }
    if (!next || !map || !nextLabel || !mapLabel || (*map)["box"][2].get<float>() < 1)
        return;
    const Box a = BoxOf(*next), b = BoxOf(*map);
    if (std::abs(a.w - b.w) > 1 || std::abs(a.h - b.h) > 1)
        outcome.failures.push_back(at + ": the next-picture and map buttons differ in size");
    const int nextUnits = nextLabel->value("fontUnits", 0), mapUnits = mapLabel->value("fontUnits", 0);
    if (std::abs(nextUnits - mapUnits) * 5 > std::max(nextUnits, mapUnits))
        outcome.failures.push_back(at + ": the next-picture label is drawn at " + std::to_string(nextUnits) +
                                   " units beside the map label's " + std::to_string(mapUnits));
}

// One run of a scenario on one screen in one language, with its pictures and reports checked.
Outcome Play(const fs::path& work, const Scenario& s, const Screen& screen, const char* language)
{
    Outcome outcome;
    const std::string where = std::string(language) + " " + SizeName(screen) + " " + s.name;
    const fs::path data = work / "runs" / (std::string(language) + "-" + SizeName(screen) + "-" + s.name);
    fs::remove_all(data);
    fs::create_directories(data.parent_path());
    fs::copy(work / s.progress, data, fs::copy_options::recursive);
    const fs::path out = fs::path(ISO_BINARY_DIR) / "screens" / language / SizeName(screen);
    fs::create_directories(out);
    std::string args = s.arguments + " --size " + SizeName(screen) + " --language " + language +
                       " --data-dir " + data.string();
    for (const Tap& t : s.taps)
        args += " --tap " + std::to_string(t.frame) + ":" + t.button;
    for (const Shot& shot : s.shots)
    {
        const std::string frame = std::to_string(shot.frame) + ":" + (out / shot.name).string();
        args += " --screenshot " + frame + ".png --layout-report " + frame + ".json";
    }
    const GameRun run = RunHeadless(args, kScenarioRuns);
    if (run.exitCode != 0 || run.output.find("[error]") != std::string::npos)
        outcome.failures.push_back(where + ": the run failed (" + std::to_string(run.exitCode) + ")\n" +
                                   run.output);
    for (const Shot& shot : s.shots)
    {
        std::ifstream in(out / (std::string(shot.name) + ".json"));
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        const std::string at = where + " " + shot.name + " (frame " + std::to_string(shot.frame) + ")";
        if (report.is_discarded() || !fs::exists(out / (std::string(shot.name) + ".png")))
        {
            outcome.failures.push_back(at + ": no picture or report");
            continue;
        }
        if (!Shows(report, shot.window))
            outcome.failures.push_back(at + ": " + shot.window + " is not on screen");
        if (shot.banner)
            CheckBanner(report, at, outcome);
        CheckCards(report, at, outcome);
        CheckPlayArea(report, at, outcome);
        CheckEndScreen(report, at, outcome);
        CheckSideMargins(report, at, outcome);
        CheckEndButtons(report, at, outcome);
        if (shot.tutorial)
            CheckTutorialLayer(report, screen, at, outcome);
        if (shot.listEnd)
            CheckListEnd(report, at, outcome);
        for (const auto& problem : report["problems"])
            outcome.failures.push_back(at + ": " + problem.get<std::string>());
    }
    return outcome;
}
} // namespace

TEST_F(ScreensTest, EveryWindowIsOnScreenAndKeepsTheLayoutRulesOnEveryScreenInEveryLanguage)
{
    // A few games at a time, each case's scenarios in turn; the machine is shared.
    const std::vector<Case> cases = CasesToPlay();
    std::vector<Outcome> outcomes(cases.size());
    std::atomic<size_t> next = 0;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++i)
        workers.emplace_back(
            [&]
            {
                for (size_t k = next++; k < cases.size(); k = next++)
                    for (const Scenario& s : Scenarios())
                    {
                        Outcome one = Play(work, s, cases[k].screen, cases[k].language);
                        outcomes[k].failures.insert(outcomes[k].failures.end(), one.failures.begin(),
                                                    one.failures.end());
                    }
            });
    for (std::thread& worker : workers)
        worker.join();
    for (const Outcome& outcome : outcomes)
        for (const std::string& failure : outcome.failures)
            ADD_FAILURE() << failure;
}

TEST_F(ScreensTest, AWindowResizedWhileThePackListOrALevelIsOpenLaysOutAtOnce)
{
    std::vector<std::future<Outcome>> runs;
    for (const Scenario& s : Resizes())
        runs.push_back(std::async(std::launch::async,
                                  [&, scenario = &s] {
                                      return Play(work, *scenario, {1080, 1920}, "en");
                                  }));
    for (auto& run : runs)
        for (const std::string& failure : run.get().failures)
            ADD_FAILURE() << failure;
}
