// levelc render-daily DATA_DIR OUT_DIR --table FILE: the pictures of the day's cards.
#include "tools/levelc/LevelScene.h"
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

#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kName = "render-daily";
constexpr const char* kAtlas = "UIAtlas/Daily";

// The levels the table's picture-of-the-day rows name, each once; false with `error` set.
bool DailyLevels(const std::string& path, std::set<std::string>& levels, std::string& error)
{
    std::string text;
    if (!JsonHelper::ReadFile(path, text))
        return error = path + ": cannot be read", false;
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    TableReader reader(bytes, path);
    if (Table::CheckHeader(reader) != TableHeaderAnswer::OK)
        return error = path + ": is not a table file of this build (tablec dump shows why)", false;
    Table table;
    try
    {
        table.ReadBody(reader);
    }
    catch (const TableReadError& e)
    {
        return error = e.what(), false;
    }
    for (const DailyLevelDataDefine& row : table.DailyLevelData)
        levels.insert(DailySchedule::LevelOf(row));
    return true;
}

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
    Atlas atlas(kAtlas);
    for (const std::string& level : levels)
    {
        if (!scene.BuildFinished(level, error))
            return LevelcFail(kName, log.ErrorOr(level + ": " + error));
        atlas.Add({level, PackCard::DrawPicture(scene.RenderWhole()), 0.5, 0.5});
    }
    try
    {
        atlas.Write(positional[1]);
    }
    catch (const PngError& e)
    {
        return LevelcFail(kName, e.what());
    }
    catch (const ArtError& e)
    {
        return LevelcFail(kName, e.what());
    }
    std::printf("wrote %s/%s.png and .json (%zu pictures of the day)\n", positional[1].c_str(), kAtlas,
                levels.size());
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
        "draws a pack card's picture. Writes the atlas page OUT_DIR/UIAtlas/Daily.png and .json with\n"
        "one sprite per level, named by the level (\"3-16\"): the picture the map panel's card of the\n"
        "day shows. --resources DIR names the templates and atlases (default: resources beside\n"
        "levelc).\n",
        RunRenderDaily};
    return command;
}
