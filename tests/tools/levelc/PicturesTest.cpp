// levelc contact-sheet and render-previews on the shipped packs, and their refusals.
#include "tests/tools/levelc/LevelcRun.h"

#include "engine/image/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const std::string kData = std::string(ISO_RESOURCES_DIR) + "/Data";
const std::string kResources = std::string(ISO_RESOURCES_DIR);

// Level names and pack ids of the sources in content/levels.
std::set<std::string> ShippedLevels(std::set<std::string>* packs = nullptr)
{
    std::set<std::string> levels;
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(ISO_SOURCE_DIR) + "/content/levels"))
        if (entry.path().extension() == ".lvl")
        {
            // The stem of "40-2.lvl" is "40-2", and the part before the dash gives the pack id
            // "40".
            const std::string name = entry.path().stem().string();
            levels.insert(name);
            if (packs)
                packs->insert(name.substr(0, name.find('-')));
        }
    return levels;
}

// Runs of pixels that differ from the sheet's paper along one row.
int CellsAlongRow(const Image& sheet, int y)
{
    // The top-left pixel stands for the paper, so the sheet must leave that corner blank.
    const Rgba8 paper = sheet.At(0, 0);
    int cells = 0;
    bool inside = false;
    for (int x = 0; x < sheet.Width(); ++x)
    {
        const bool cell = !(sheet.At(x, y) == paper);
        // Adds one only on the step from paper into a cell: paper, cell, cell, paper, cell counts
        // 2. A cell that touches the right edge is already counted, because counting happens where
        // a run starts.
        cells += cell && !inside;
        inside = cell;
    }
    return cells;
}

// Cells counted band by band: each band of rows that leaves the paper is one row of cells.
int CountCells(const Image& sheet)
{
    const Rgba8 paper = sheet.At(0, 0);
    int cells = 0;
    bool inBand = false;
    for (int y = 0; y < sheet.Height(); ++y)
    {
        bool paperOnly = true;
        // Stops at the first pixel that is not paper, since one is enough to put the row inside a
        // band.
        for (int x = 0; x < sheet.Width() && paperOnly; ++x)
            paperOnly = sheet.At(x, y) == paper;
        // Only the first row of a band is counted, so the cells of a band must all start at the
        // same height and have paper between them. Bands that start with 3 and 2 cells give 5.
        if (!paperOnly && !inBand)
            cells += CellsAlongRow(sheet, y);
        // A row of nothing but paper ends the band, which lets the next band be counted as new
        // cells.
        inBand = !paperOnly;
    }
    return cells;
}
} // namespace

// The build's own sheet, not one drawn here: it must exist, be newer than every level source and
// the palette, and hold every shipped level.
TEST(LevelcPictures, BuildDrewAContactSheetWithOneLabelledCellPerShippedLevel)
{
    const fs::path sheetPath = fs::path(ISO_BINARY_DIR) / "contact-sheet.png";
    ASSERT_TRUE(fs::is_regular_file(sheetPath)) << sheetPath << " was not written by the build";
    const auto drawn = fs::last_write_time(sheetPath);
    // The palette is listed with the levels because a colour change alone also makes the sheet out
    // of date.
    std::vector<fs::path> sources{fs::path(ISO_SOURCE_DIR) / "content/palette/palette.json"};
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ISO_SOURCE_DIR) / "content/levels"))
        if (entry.path().extension() == ".lvl")
            sources.push_back(entry.path());
    // Equal times pass, so a source written within the same clock tick as the sheet does not fail
    // the check.
    for (const fs::path& source : sources)
        EXPECT_LE(fs::last_write_time(source), drawn) << source << " changed after the sheet was drawn";

    const Image sheet = ReadPngFile(sheetPath.string());
    EXPECT_EQ(CountCells(sheet), static_cast<int>(ShippedLevels().size()));
    // Every picture is in colour: the sheet holds far more colours than paper, cells and labels.
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one integer, so {1, 2, 3} becomes 0x010203. Alpha is left
    // out, and pixels that differ only in alpha count as one colour.
    for (const Rgba8& p : sheet.Pixels())
        colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GT(colours.size(), 200u);
}

TEST(LevelcPictures, BuildDrewOneCardPerPackFromItsLevels)
{
    std::set<std::string> packs;
    // Called only to fill the pack ids; the level names it returns are not needed here.
    ShippedLevels(&packs);
    const auto atlas = SpriteAtlas::LoadFile(kResources + "/UIAtlas/Cards.json");
    std::set<std::string> names;
    for (const std::string& name : atlas->SpriteNames())
        names.insert(name);
    std::set<std::string> expected;
    for (const std::string& id : packs)
        expected.insert("MapPreview_" + id);
    // Comparing whole sets catches both a pack without a card and a card whose pack has no source.
    EXPECT_EQ(names, expected);
    for (const std::string& name : names)
    {
        const auto sprite = atlas->GetSprite(name);
        // A card must be 61 to 112 pixels wide and at most 112 high, which rules out an almost
        // empty picture as well as an oversized one.
        EXPECT_GT(sprite->Rect().w, 60) << name;
        EXPECT_LE(sprite->Rect().w, 112) << name;
        EXPECT_LE(sprite->Rect().h, 112) << name;
    }
}

TEST(LevelcPictures, ANewPackGetsACardShowingItsLastLevel)
{
    const ScratchDir scratch("levelc_new_pack");
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / "src");
    const std::string levels = std::string(ISO_SOURCE_DIR) + "/content/levels/40/";
    // The two sources are copied with their numbers swapped: 40-2 becomes 5-1 and 40-1 becomes
    // 5-2. The new pack's last level is therefore the picture shipped as 40-1.
    fs::copy_file(levels + "40-2.lvl", folder / "src" / "5-1.lvl");
    fs::copy_file(levels + "40-1.lvl", folder / "src" / "5-2.lvl");
    const LevelcResult compiled =
        RunLevelc("compile " + Quote((folder / "src").string()) + " " + Quote((folder / "data").string()) +
                  " --atlas-dir " + Quote(kResources + "/MapAtlas") + " --palette " +
                  Quote(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json"));
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;

    // Left by an earlier build, when 5-1 was the pack's finale, beside the meadow scene.
    const fs::path out = folder / "out";
    fs::create_directories(out / "Showcase");
    // Both files hold plain text instead of PNG data, so only their names can tell an old finale
    // from a scene that is not a level.
    std::ofstream(out / "Showcase" / "5-1.png") << "an old finale";
    std::ofstream(out / "Showcase" / "meadow.png") << "not a level";
    // Reads the pack compiled above from the scratch folder, while the art comes from the build's
    // resources.
    const LevelcResult run = RunLevelc("render-previews " + Quote((folder / "data").string()) + " " +
                                       Quote(out.string()) + " --resources " + Quote(kResources));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("MapPreview_5: level 5-2"), std::string::npos) << run.output;
    const auto atlas = SpriteAtlas::LoadFile((out / "UIAtlas" / "Cards.json").string());
    // The vector must match exactly, so the atlas holds this one card and none for the shipped
    // packs.
    EXPECT_EQ(atlas->SpriteNames(), std::vector<std::string>{"MapPreview_5"});
    // The same finale, whole on a pale sky, for the game's own adverts.
    const Image showcase = ReadPngFile((out / "Showcase" / "5-2.png").string());
    ASSERT_EQ(showcase.Width(), 600);
    ASSERT_EQ(showcase.Height(), 420);
    // The corner must be bare sky, while (300, 210), the centre of the 600 by 420 picture, must
    // not be. Together they show that something was drawn and that it does not fill the frame.
    EXPECT_EQ(showcase.At(0, 0), (Rgba8{216, 228, 236, 255}));
    EXPECT_NE(showcase.At(300, 210), (Rgba8{216, 228, 236, 255}));
    // The old finale carries a level's name and has to go, while meadow.png does not and has to
    // stay.
    EXPECT_FALSE(fs::exists(out / "Showcase" / "5-1.png"));
    EXPECT_TRUE(fs::exists(out / "Showcase" / "meadow.png"));
}

// An old build folder holds what an earlier set of sources made: a pack since renumbered, a
// picture of the day the table dropped. The build's commands leave only what today's sources
// make, and keep what others wrote beside it.
TEST(LevelcPictures, OutputsNoSourceMakesNowAreRemoved)
{
    const ScratchDir scratch("levelc_stale");
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / "src");
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "out" / "UIAtlas" / "Daily");
    const std::string levels = std::string(ISO_SOURCE_DIR) + "/content/levels/40/";
    fs::copy_file(levels + "40-2.lvl", folder / "src" / "5-1.lvl");
    fs::copy_file(levels + "40-1.lvl", folder / "src" / "5-2.lvl");
    // Three of these must be gone by the end of the test: 7.bytes and the two 9-9 files. notes.txt
    // is not a pack, so pruning has to leave it.
    for (const char* stale :
         {"data/7.bytes", "data/notes.txt", "out/UIAtlas/Daily/9-9.png", "out/UIAtlas/Daily/9-9.json"})
        std::ofstream(folder / stale) << "left from an earlier build";
    const std::string compile = "compile " + Quote((folder / "src").string()) + " " +
                                Quote((folder / "data").string()) + " --atlas-dir " +
                                Quote(kResources + "/MapAtlas") + " --palette " +
                                Quote(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json");

    // By hand, compiling one pack into a folder of others leaves the others alone.
    ASSERT_EQ(RunLevelc(compile).exitCode, 0);
    EXPECT_TRUE(fs::exists(folder / "data" / "7.bytes"));
    // The same command again, so the --prune flag is the only difference between the run that
    // keeps 7.bytes and the run that removes it.
    const LevelcResult pruned = RunLevelc(compile + " --prune");
    ASSERT_EQ(pruned.exitCode, 0) << pruned.output;
    // Pruning has to name the file it deletes, so that a removal shows in the build's output.
    EXPECT_NE(pruned.output.find("7.bytes"), std::string::npos) << pruned.output;
    EXPECT_FALSE(fs::exists(folder / "data" / "7.bytes"));
    // The sources still make pack 5, so pruning must not take it along with pack 7.
    EXPECT_TRUE(fs::exists(folder / "data" / "5.bytes"));
    EXPECT_TRUE(fs::exists(folder / "data" / "notes.txt"));

    // Draws from the shipped packs, not from the small one compiled above. Unlike compile, this
    // command is given no flag and is still expected to remove the stale pictures.
    const LevelcResult daily =
        RunLevelc("render-daily " + Quote(kData) + " " + Quote((folder / "out").string()) + " --table " +
                  Quote(kResources + "/Config.bytes") + " --resources " + Quote(kResources));
    ASSERT_EQ(daily.exitCode, 0) << daily.output;
    EXPECT_FALSE(fs::exists(folder / "out" / "UIAtlas" / "Daily" / "9-9.png"));
    EXPECT_FALSE(fs::exists(folder / "out" / "UIAtlas" / "Daily" / "9-9.json"));
    // The list holds picture names without an extension. Its first entry must have a PNG beside
    // it, which shows that the cleaning did not also take the pictures just drawn.
    std::ifstream list(folder / "out" / "UIAtlas" / "Daily" / "pictures.txt");
    std::string first;
    ASSERT_TRUE(std::getline(list, first));
    EXPECT_TRUE(fs::exists(folder / "out" / "UIAtlas" / "Daily" / (first + ".png")));
}

TEST(LevelcPictures, BadInputIsRefusedNamingWhatIsWrong)
{
    const ScratchDir scratch("levelc_bad_pictures");
    const fs::path& folder = scratch.Path();
    // Three kinds of bad folder are used below: "corrupt" has a file named like a pack but filled
    // with junk, "empty" exists with nothing in it, and "missing" is never created.
    fs::create_directories(folder / "corrupt");
    fs::create_directories(folder / "empty");
    std::ofstream(folder / "corrupt" / "5.bytes") << "garbage";
    const std::string f = folder.string();
    struct Case
    {
        // The message is a fragment looked for anywhere in the combined output, so the wording
        // around it may change freely.
        std::string args;
        std::string message;
    };
    // The first two cases pass one and three arguments where two are expected. The others get the
    // count right and fail on what the arguments point to: a missing folder, a corrupt pack, a
    // folder without packs, an output folder that does not exist, or resources without the tile
    // art.
    const Case cases[] = {
        {"contact-sheet " + Quote(kData), "expects two arguments"},
        {"render-previews " + Quote(kData) + " a b", "expects two arguments"},
        {"contact-sheet " + Quote(f + "/missing") + " x.png", f + "/missing"},
        {"render-previews " + Quote(f + "/corrupt") + " " + Quote(f), "5.bytes"},
        {"contact-sheet " + Quote(f + "/empty") + " x.png", "no levels"},
        {"render-previews " + Quote(f + "/empty") + " " + Quote(f), "no packs"},
        {"contact-sheet " + Quote(kData) + " " + Quote(f + "/no/such/dir/x.png"), "x.png"},
        {"render-previews " + Quote(kData) + " " + Quote(f) + " --resources " + Quote(f + "/empty"),
         "TileResMgr"},
    };
    for (const Case& c : cases)
    {
        const LevelcResult run = RunLevelc(c.args);
        // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the printed
        // arguments tell which case it was.
        EXPECT_EQ(run.exitCode, 1) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}
