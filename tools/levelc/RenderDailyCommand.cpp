// levelc render-daily DATA_DIR OUT_DIR --table FILE: the pictures of the day's cards.
#include "tools/levelc/LevelScene.h"
#include "tools/levelc/LevelSourceParser.h"
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackCard.h"
#include "tools/levelc/PackFolder.h"

#include "config/DailySchedule.h"
#include "config/Table.h"
#include "config/TableError.h"
#include "config/TableReader.h"
#include "engine/image/Png.h"
#include "level/codec/JsonHelper.h"
#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/StaleFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kName = "render-daily";
// One small page per picture, so the game reads only the day's.
constexpr const char* kFolder = "UIAtlas/Daily";
constexpr const char* kList = "pictures.txt";

// The levels the table's picture-of-the-day rows name, each once; false with `error` set.
bool DailyLevels(const std::string& path, std::set<std::string>& levels, std::string& error)
{
    // The comma expressions below set the error and return false in one statement.
    std::string text;
    if (!JsonHelper::ReadFile(path, text))
        return error = path + ": cannot be read", false;
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    TableReader reader(bytes, path);
    // The header is checked before the body is read, so a file of another kind or build gets a
    // message that points to tablec dump.
    if (Table::CheckHeader(reader) != TableHeaderAnswer::OK)
        return error = path + ": is not a table file of this build (tablec dump shows why)", false;
    Table table;
    try
    {
        // Reading the body reports trouble by throwing; the catch turns that into the false and
        // `error` that the caller expects.
        table.ReadBody(reader);
    }
    catch (const TableReadError& e)
    {
        return error = e.what(), false;
    }
    // The set drops repeats, so a level named by several rows is drawn once. It sorts by text, not
    // by number: "10-1" comes before "3-16", here and in the written list.
    for (const DailyLevelDataDefine& row : table.DailyLevelData)
        levels.insert(DailySchedule::LevelOf(row));
    return true;
}

// A page named by a level is ours.
bool IsLevelPage(const fs::path& file)
{
    // SplitLevelName needs somewhere to put the parts, but only its answer counts here: "3-16.png"
    // and "3-16.json" match, pictures.txt does not.
    std::string bigId;
    int cell = 0;
    return (file.extension() == ".png" || file.extension() == ".json") &&
           LevelSourceParser::SplitLevelName(file.stem().string(), bigId, cell);
}

// Reads the table first, then the packs, then draws one page per level, clears old pages and
// finally writes the list. The packs come from the first positional argument; the `data` that
// ParseArgs fills is not used.
int RunRenderDaily(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, resources, tableFile, error;
    if (!PackFolder::ParseArgs(args, {{"--resources", &resources}, {"--table", &tableFile}}, positional, data,
                               error))
        return LevelcFail(kName, error + " (levelc render-daily --help)");
    if (positional.size() != 2 || tableFile.empty())
        return LevelcFail(kName, "expects the folder of packs, the resource folder to write into and --table "
                                 "FILE (levelc render-daily --help)");
    std::set<std::string> levels;
    if (!DailyLevels(tableFile, levels, error))
        return LevelcFail(kName, error);
    LogCapture log(kName);
    if (!PackFolder::Open(positional[0], error))
        return LevelcFail(kName, error);
    LevelScene scene(resources.empty() ? PackFolder::DefaultResources() : resources);
    const fs::path folder = fs::path(positional[1]) / kFolder;
    // The file names of this run's pages, which the clean-up below must keep.
    std::set<std::string> written;
    try
    {
        // One scene serves all levels in turn, so each picture has to be drawn before the next
        // level is built.
        for (const std::string& level : levels)
        {
            // A failure ends the whole run at once, before the clean-up and the list, so the old
            // pages of other levels and an earlier list stay in place.
            if (!scene.BuildFinished(level, error))
                return LevelcFail(kName, log.ErrorOr(level + ": " + error));
            // The atlas name carries the subfolder, because Write is given the resource folder
            // itself: level 3-16 becomes UIAtlas/Daily/3-16 below OUT_DIR.
            Atlas atlas(std::string(kFolder) + "/" + level);
            atlas.Add({level, PackCard::DrawPicture(scene.RenderWhole()), 0.5, 0.5});
            atlas.Write(positional[1]);
            // Both files of the page are recorded; one left out would be taken for stale and
            // removed by this same run.
            written.insert({level + ".png", level + ".json"});
        }
        // The pages of levels the table no longer names would ship for nothing.
        for (const std::string& name : StaleFiles::Remove(folder, written, IsLevelPage))
            std::printf("removed %s/%s, a picture the table no longer names\n", kFolder, name.c_str());
    }
    catch (const PngError& e)
    {
        return LevelcFail(kName, e.what());
    }
    catch (const ArtError& e)
    {
        return LevelcFail(kName, e.what());
    }
    // The list is written last: the build's mark that every page is there.
    const fs::path list = folder / kList;
    // Truncating drops the previous list, so it ends up holding exactly the levels of this run,
    // one per line.
    std::ofstream out(list, std::ios::trunc);
    for (const std::string& level : levels)
        out << level << "\n";
    // Flushing pushes the buffered lines out now, so that a full disk shows here; a file that
    // could not be opened fails this test too.
    if (!out.flush())
        return LevelcFail(kName, list.string() + ": cannot be written");
    std::printf("wrote %zu pictures of the day into %s/%s\n", levels.size(), positional[1].c_str(), kFolder);
    return 0;
}
} // namespace

const LevelcCommand& RenderDailyCommand()
{
    static const LevelcCommand command{
        kName, "draw the pictures of the day's cards from their levels",
        "usage: levelc render-daily DATA_DIR OUT_DIR --table FILE [--resources DIR]\n"
        "\n"
        "Reads the picture-of-the-day rows of the table file FILE (what tablec export wrote) and\n"
        "builds each level they name from the packs in DATA_DIR, finished, the way render-previews\n"
        "draws a pack card's picture. Writes one atlas page per level, OUT_DIR/UIAtlas/Daily/<level>.png\n"
        "and .json with one sprite named by the level (\"3-16\"), the picture the map panel's card of\n"
        "the day shows, then the list of them, OUT_DIR/UIAtlas/Daily/pictures.txt; the pages of levels\n"
        "the table no longer names are removed. --resources DIR names the templates and atlases\n"
        "(default: resources beside levelc).\n",
        RunRenderDaily};
    return command;
}
