/*
 * Turns command-line words into a LaunchOptions and builds the matching help text, both from one
 * table. Parse walks the arguments once: it splits off a value after "=", finds the row, collects
 * the values the row asks for and hands them to the row's function, which checks and stores them.
 * Rules between options are tested after the loop, so their order on the command line does not
 * matter. The first failure ends the parse with a reason in `error`, and `options` keeps what
 * earlier arguments already wrote.
 */
#include "shell/base/LaunchOptions.h"

#include "engine/core/Log.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace
{
// One row of the option table. Its function returns false to refuse a text, which Parse reports as
// a bad value. Rows fill the fields by position, so a new field belongs at the end, with a default
// that suits the existing rows.
struct Flag
{
    const char* name;
    const char* value; // nullptr: the flag takes no value
    const char* help;
    std::function<bool(const std::string&, LaunchOptions&)> apply;
    // The value may be left out; a following word that is not an option is taken as it.
    bool optionalValue = false;
    // A flag of two values names the second here and takes both through `applyTwo`.
    const char* value2 = nullptr;
    std::function<bool(const std::string&, const std::string&, LaunchOptions&)> applyTwo;
};

// Accepts only a text that is a number from end to end: "12" passes, while "12px", " 12", "+12"
// and an empty text fail. A number too large for T fails as well. With trailing characters `out`
// is already written, so it means something only when the answer is true.
template <typename T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParsePositive(const std::string& text, double& out)
{
    return ParseNumber(text, out) && out > 0;
}

// The type is signed, so "-1" parses and is refused by the comparison. Frame 0 passes here; a flag
// that needs a later frame tests that itself.
bool ParseFrame(const std::string& text, int64_t& out)
{
    return ParseNumber(text, out) && out >= 0;
}

// FRAME:TEXT, as the screenshot, tap and layout report flags take it.
bool ParseFrameRequest(const std::string& v, std::vector<ScreenshotRequest>& out)
{
    size_t colon = v.find(':');
    ScreenshotRequest r;
    // The missing colon is tested first, because the other tests compute positions from it. The
    // first colon splits, so "120:a:b" gives frame 120 and the text "a:b", while "120:" fails for
    // its empty text.
    if (colon == std::string::npos || !ParseFrame(v.substr(0, colon), r.frame) || colon + 1 >= v.size())
        return false;
    r.path = v.substr(colon + 1);
    out.push_back(r);
    return true;
}

// WxH in pixels, each side from 1 to 8192.
bool ParseScreenSize(const std::string& v, int& width, int& height)
{
    size_t x = v.find('x');
    // "1080x1920" splits at the x into 1080 and 1920. The limits are checked after both sides are
    // read, so a refused size may already stand in `width` and `height`.
    return x != std::string::npos && ParseNumber(v.substr(0, x), width) &&
           ParseNumber(v.substr(x + 1), height) && width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

const std::vector<Flag>& Flags()
{
    // Built on the first call and kept for the rest of the run, so the pointer Parse takes to a
    // row stays valid. In many rows && holds back the store until the checks have passed, and the
    // comma with true makes the answer independent of the stored value, so that a valid 0 is not
    // taken for a failure.
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window: virtual screen, scripted input, PNG screenshots",
         [](const std::string&, LaunchOptions& o) { return o.headless = true; }},
        {"--mobile", nullptr, "with --headless: the platform is a phone's, its pointer a finger",
         [](const std::string&, LaunchOptions& o) { return o.mobile = true; }},
        {"--size", "WxH", "headless screen size in pixels (default 1080x1920)",
         [](const std::string& v, LaunchOptions& o) { return ParseScreenSize(v, o.width, o.height); }},
        {"--resize", "FRAME:WxH",
         "from that frame on the headless screen has this size, as a resized window (repeatable)",
         [](const std::string& v, LaunchOptions& o)
         {
             size_t colon = v.find(':');
             ResizeRequest r;
             // The request is pushed only once both parts are good. Frame 0 is refused, since the
             // size at the start is what --size sets.
             return colon != std::string::npos && ParseFrame(v.substr(0, colon), r.frame) && r.frame > 0 &&
                    ParseScreenSize(v.substr(colon + 1), r.width, r.height) && (o.resizes.push_back(r), true);
         }},
        {"--frames", "N", "stop after N frames",
         [](const std::string& v, LaunchOptions& o)
         {
             int64_t n = 0;
             return ParseFrame(v, n) && n > 0 && (o.frames = n, true);
         }},
        {"--seconds", "S", "stop after S seconds of game time",
         [](const std::string& v, LaunchOptions& o)
         {
             double s = 0;
             return ParsePositive(v, s) && (o.seconds = s, true);
         }},
        {"--fixed-dt", "SECONDS", "deterministic frames of exactly this step, as fast as the machine allows",
         [](const std::string& v, LaunchOptions& o)
         {
             double s = 0;
             // A step above one second is refused: 0.02 passes and 2 does not.
             return ParsePositive(v, s) && s <= 1.0 && (o.fixedDt = s, true);
         }},
        {"--input", "FILE", "timed pointer and touch events (see README)",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.inputFile = v, true); }},
        {"--screenshot", "FRAME:PATH", "save a PNG of that frame (repeatable)",
         [](const std::string& v, LaunchOptions& o) { return ParseFrameRequest(v, o.screenshots); }},
        {"--tap", "FRAME:NAME", "tap the button of that name (or path end) at that frame (repeatable)",
         [](const std::string& v, LaunchOptions& o) { return ParseFrameRequest(v, o.taps); }},
        {"--layout-report", "FRAME:PATH", "write the interface of that frame and its layout problems as JSON",
         [](const std::string& v, LaunchOptions& o) { return ParseFrameRequest(v, o.layoutReports); }},
        {"--data-dir", "DIR", "where the player's progress is stored",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.dataDir = v, true); }},
        {"--resources", "DIR", "the resource folder (default: next to the program)",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.resourcesDir = v, true); }},
        {"--language", "CODE", "play in this language instead of the device's (for example en, zh-Hans, ja)",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.language = v, true); }},
        {"--level", "NAME", "open this level for painting, for example 40-1",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.level = v, true); }},
        {"--pack", "ID", "open this pack on the world map, as a tap on its card does",
         [](const std::string& v, LaunchOptions& o)
         {
             int id = 0;
             return ParseNumber(v, id) && id >= 0 && (o.pack = id, true);
         }},
        {"--autoplay", "[new-player]",
         "a bot paints the open level to the end; with new-player it plays a first run through the tutorial",
         [](const std::string& v, LaunchOptions& o)
         {
             if (!v.empty() && v != "new-player")
                 return false;
             o.autoplay = true;
             // Written on each use, so the last --autoplay decides: a plain one after "--autoplay
             // new-player" turns the first run off again.
             o.autoplayNewPlayer = v == "new-player";
             return true;
         },
         true},
        {"--autoplay-until", "LAYER", "with --autoplay: stop after this layer (One, Two or Three)",
         [](const std::string& v, LaunchOptions& o)
         {
             if (v != "One" && v != "Two" && v != "Three")
                 return false;
             // Switches the bot on by itself, so --autoplay need not be given as well.
             o.autoplay = true;
             o.autoplayUntil = v;
             return true;
         }},
        {"--autoplay-stay", nullptr, "with --autoplay: the run goes on after the level, showing what follows",
         [](const std::string&, LaunchOptions& o)
         {
             o.autoplay = true;
             o.autoplayStay = true;
             return true;
         }},
        {"--autoplay-touches", "inject|print",
         "print: the bots print each touch they would make, for a driver outside the game to send",
         [](const std::string& v, LaunchOptions& o)
         { return (v == "inject" || v == "print") && (o.autoplayTouchesPrinted = v == "print", true); }},
        {"--autoplay-pack", "ID|all",
         "a bot plays every unfinished level of this pack (or of every pack, in a loop with --seconds)",
         [](const std::string& v, LaunchOptions& o)
         {
             if (v == "all")
                 return o.autoplayAllPacks = true;
             int id = 0;
             return ParseNumber(v, id) && id >= 0 && (o.autoplayPack = id, true);
         }},
        {"--frame-times", "FILE", "write every frame's CPU time and the memory after each round of packs",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.frameTimesFile = v, true); }},
        {"--log-level", "info|warning|error", "the least important log lines shown",
         [](const std::string& v, LaunchOptions& o)
         {
             LogLevel level;
             return Log::ParseLevel(v, level) && (o.logLevel = v, true);
         }},
        {"--pause-at", "FRAME", "send the app to the background at that frame (repeatable)",
         [](const std::string& v, LaunchOptions& o)
         {
             int64_t f = 0;
             // Each use appends a frame in the order given; nothing here sorts the frames or pairs
             // them with those of --resume-at.
             return ParseFrame(v, f) && (o.pauseAt.push_back(f), true);
         }},
        {"--resume-at", "FRAME", "bring the app back at that frame (repeatable)",
         [](const std::string& v, LaunchOptions& o)
         {
             int64_t f = 0;
             return ParseFrame(v, f) && (o.resumeAt.push_back(f), true);
         }},
        {"--import-image", "FILE",
         "make a PNG picture a level of My pictures: headless it is added and the run ends, in a window "
         "its preview opens",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.importImage = v, true); }},
        {"--print-records", nullptr, "print the stored player records and exit",
         [](const std::string&, LaunchOptions& o) { return o.printRecords = true; }},
        {"--export-replay", "LEVEL", "write the level's replay as an animated GIF to OUT.gif and exit",
         nullptr, false, "OUT.gif",
         [](const std::string& level, const std::string& out, LaunchOptions& o)
         {
             // Both values are stored before the test; if either is empty, the false answer ends
             // the parse.
             o.exportReplayLevel = level;
             o.exportReplayFile = out;
             return !level.empty() && !out.empty();
         }},
        {"--setting", "KEY=VALUE", "override a build setting (repeatable)",
         [](const std::string& v, LaunchOptions& o)
         {
             size_t eq = v.find('=');
             // Splits at the first "=", so "a=b=c" sets a to "b=c" and "a=" sets it to an empty
             // text, while "=b" has no key and fails. Whether the key exists is not checked here.
             // Repeating a key replaces its earlier value.
             return eq != std::string::npos && eq > 0 &&
                    (o.settings[v.substr(0, eq)] = v.substr(eq + 1), true);
         }},
        {"--ads", "none|instant|manual",
         "adverts with no fill, earned at once, or watched (default manual; instant headless)",
         [](const std::string& v, LaunchOptions& o)
         { return (v == "none" || v == "instant" || v == "manual") && (o.ads = v, true); }},
        {"--open", "URL", "open a deep link at start, for example isopaint://open?level=40-1",
         [](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.openUrl = v, true); }},
        {"--autoplay-tiles", "N", "with --autoplay-pack: the run ends after the bot painted N tiles",
         [](const std::string& v, LaunchOptions& o)
         {
             int n = 0;
             return ParseNumber(v, n) && n > 0 && (o.autoplayTiles = n, true);
         }},
        {"--start-time", "UNIX", "with --fixed-dt: the wall clock starts at this unix second (UTC)",
         [](const std::string& v, LaunchOptions& o)
         {
             // Up to the last second of the year 9999, which the clock's microseconds still hold.
             int64_t t = 0;
             // The limit is about 2.5e17 in microseconds, well inside the 9.2e18 that a signed
             // 64-bit number holds.
             return ParseNumber(v, t) && t >= 0 && t <= 253402300799 && (o.startTime = t, true);
         }},
        {"--help", nullptr, "show this help",
         [](const std::string&, LaunchOptions& o) { return o.showHelp = true; }},
        {"--version", nullptr, "show the version",
         [](const std::string&, LaunchOptions& o) { return o.showVersion = true; }},
    };
    return flags;
}
} // namespace

bool LaunchOptionsParser::Parse(const std::vector<std::string>& args, LaunchOptions& options,
                                std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        std::string name = args[i];
        std::string value;
        // Kept apart from `value`, because a value after "=" may be empty: "--level=" must not
        // take the next word, and "--headless=" must still be refused.
        bool inlineValue = false;
        // Only a word starting with "--" is split, and at its first "=": "--setting=app_id=7"
        // gives the name "--setting" and the value "app_id=7".
        if (size_t eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0)
        {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (name == f.name)
                flag = &f;
        if (!flag)
        {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        if (flag->value2)
        {
            // In "--export-replay=40-1 out.gif" the first value is already there and one more word
            // is enough; the form without "=" needs two. Since i is below args.size(), the
            // subtraction in the test cannot wrap around.
            const size_t needed = inlineValue ? 1 : 2;
            if (args.size() - 1 - i < needed)
            {
                error = std::string("option ") + flag->name + " needs two values " + flag->value + " " +
                        flag->value2;
                return false;
            }
            // Each ++i steps over a word used as a value, so the loop goes on at the next option.
            if (!inlineValue)
                value = args[++i];
            const std::string second = args[++i];
            if (!flag->applyTwo(value, second, options))
            {
                error = std::string("bad values '") + value + "' '" + second + "' for " + flag->name;
                return false;
            }
            // A two-value row may leave `apply` empty, so it must not reach the call further down.
            continue;
        }
        if (flag->optionalValue && !inlineValue)
        {
            // "--autoplay --level 40-1" leaves the value empty and reads --level as the next
            // option, while "--autoplay new-player" takes the word. Another plain word is taken
            // too, and the row's function then refuses it.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                value = args[++i];
        }
        else if (flag->value && !inlineValue)
        {
            // Only the end of the arguments counts as a missing value; a following word is taken
            // as it stands, even when it starts with "--".
            if (i + 1 >= args.size())
            {
                error = std::string("option ") + flag->name + " needs a value " + flag->value;
                return false;
            }
            value = args[++i];
        }
        if (!flag->value && inlineValue)
        {
            error = std::string("option ") + flag->name + " takes no value";
            return false;
        }
        // Flags that take no value get an empty text here and ignore it.
        if (!flag->apply(value, options))
        {
            error = std::string("bad value '") + value + "' for " + flag->name + " (expected " +
                    (flag->value ? flag->value : "nothing") + ")";
            return false;
        }
    }
    // Flags that only mean something beside another one.
    if (options.startTime && !options.fixedDt)
    {
        error = "option --start-time needs --fixed-dt";
        return false;
    }
    if (options.mobile && !options.headless)
    {
        error = "option --mobile needs --headless";
        return false;
    }
    if (options.autoplayTiles && !options.autoplayPack)
    {
        error = "option --autoplay-tiles needs --autoplay-pack";
        return false;
    }
    return true;
}

// Lists the rows in table order, so a row added to the table shows up in the help without further
// work.
std::string LaunchOptionsParser::Usage()
{
    std::ostringstream out;
    out << "usage: isopaint [options]\n\noptions:\n";
    for (const Flag& f : Flags())
    {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "") +
                           (f.value2 ? std::string(" ") + f.value2 : "");
        out << left;
        // Pads the left column to 32 characters: "  --headless" has 12 and gets 20 spaces. A
        // longer one, such as "  --autoplay-touches inject|print" with 33, gets only the single
        // space written below, so its help starts further right.
        for (size_t pad = left.size(); pad < 32; ++pad)
            out << ' ';
        out << ' ' << f.help << '\n';
    }
    return out.str();
}
