// levelc compile SRC_DIR OUT_DIR: the level sources of a folder, one pack file per big level id.
#include "tools/levelc/ArtCatalog.h"
#include "tools/levelc/ColourBlindCheck.h"
#include "tools/levelc/LevelSource.h"
#include "tools/levelc/LevelSourceChecker.h"
#include "tools/levelc/LevelSourceParser.h"
#include "tools/levelc/LevelcCommand.h"

#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/StaleFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kName = "compile";
constexpr const char* kExtension = ".lvl";

// The paths start empty, and empty means "not given": ParseOptions then fills in the palette and
// the art notes, while an empty atlasDir stays empty and makes LoadArt read the art notes instead.
struct Options
{
    std::string sourceDir;
    std::string outDir;
    std::string atlasDir;
    std::string palette;
    std::string artReadme;
    bool prune = false;
};

// Options and positional arguments may come in any order. The defaults are worked out after the
// loop because they depend on the source folder, which is known only once both positional
// arguments are there.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Picks the field that takes this option's value; null means the argument is no option
        // with a value, and the branches below sort out what it is.
        std::string* target = arg == "--atlas-dir"    ? &options.atlasDir
                              : arg == "--palette"    ? &options.palette
                              : arg == "--art-readme" ? &options.artReadme
                                                      : nullptr;
        if (arg == "--prune")
            options.prune = true;
        else if (target)
        {
            // A value must follow, and it is taken as it stands, even when it starts with "--".
            // The `++i` below steps over it so that the loop does not read it again as an
            // argument.
            if (i + 1 == args.size())
            {
                error = arg + " needs a value";
                return false;
            }
            *target = args[++i];
        }
        else if (arg.rfind("--", 0) == 0)
        {
            error = "unknown option " + arg + " (levelc compile --help)";
            return false;
        }
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2)
    {
        error = "expects two arguments, the source folder and the output folder (levelc compile --help)";
        return false;
    }
    options.sourceDir = positional[0];
    options.outDir = positional[1];
    // The level sources sit in content/ beside the palette and the art notes.
    const fs::path content = fs::path(options.sourceDir).parent_path();
    // For the source folder content/levels the parent is content, which gives
    // content/palette/palette.json. A path given on the command line is kept.
    if (options.palette.empty())
        options.palette = (content / "palette" / "palette.json").string();
    if (options.artReadme.empty())
        options.artReadme = (content / "art" / "README.md").string();
    return true;
}

// Returns the level sources below `dir` in path order. Failure shows only in `error`, and the list
// may then hold the files found so far, so the caller has to look at `error` before it uses the
// list.
std::vector<fs::path> FindSources(const std::string& dir, std::string& error)
{
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
    {
        error = dir + ": not a folder";
        return files;
    }
    // A failed increment turns the iterator into the end iterator, which alone would look like a
    // finished walk; `ec` is what tells the two apart after the loop.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == kExtension)
            files.push_back(it->path());
    if (ec)
        error = dir + ": " + ec.message();
    // The file system promises no order. Sorting makes the error lines come out the same on each
    // run and settles which of two files defining one level is kept as the first.
    std::sort(files.begin(), files.end());
    return files;
}

// The key under which tiles are stored and linked: x first, so column 3 of row 12 is "3,12".
// Ground tiles, scene tiles and decoration links must share this form, or a link would not find
// its tile.
std::string CellKey(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Adds one scene layer to the level: its tiles go under `layerKey` and its decorations under
// `sceneKey`. Decorations keep the order of the source, while `emplace` keeps the first tile if a
// cell comes twice.
void AddSceneLayer(const LevelSource::SceneLayer& layer, const char* layerKey, const char* sceneKey,
                   ISOMapFile& level)
{
    TileDict& tiles = level.GetMapTile(layerKey);
    for (const LevelSource::SceneTile& tile : layer.tiles)
        tiles.emplace(CellKey(tile.x, tile.y), std::make_unique<STileFile>(tile.num, tile.type));
    ScenePartList& parts = level.GetScenePart(sceneKey);
    for (const LevelSource::Decoration& part : layer.decorations)
    {
        auto file = std::make_unique<ISOSceneFile>();
        const std::array<float, 2> point = LevelSource::GroundPoint(part, layer);
        // The tile grid's ISOto2D: cell units 1.0 wide and 0.578125 high.
        file->name = part.sprite;
        // Turns a ground point into the slanted view: x grows to the right and down, y to the left
        // and down. The point (4, 2) gives x = (4 - 2) * 0.5 = 1 and y = (4 + 2) * -0.2890625 =
        // -1.734375. The factors are half a cell's width and half its height, so they change
        // together with the grid.
        file->x = (point[0] - point[1]) * 0.5f;
        file->y = (point[0] + point[1]) * -0.2890625f;
        // A decoration that stands on no tile keeps linkTile as ISOSceneFile sets it up.
        if (part.on)
            file->linkTile = CellKey((*part.on)[0], (*part.on)[1]);
        file->s = part.scale;
        file->o = part.order;
        parts.push_back(std::move(file));
    }
}

// Builds the pack form of one source. It expects a level that has passed LevelSourceChecker, since
// it looks up grid letters and cells without reporting errors of its own.
std::unique_ptr<ISOMapFile> BuildLevel(const LevelSource& source)
{
    auto level = std::make_unique<ISOMapFile>();
    // Maps a letter of the ground drawing to its colour. The pointers refer to source.colours,
    // which outlives this local map.
    std::map<char, const LevelSource::Colour*> legend;
    for (const LevelSource::Colour& colour : source.colours)
        legend.emplace(colour.key, &colour);
    TileDict& ground = level->GetGroundAllTile();
    for (int x = 0; x < LevelSource::kGridSize; ++x)
        for (int y = 0; y < LevelSource::kGridSize; ++y)
        {
            // The drawing is stored by rows, so y comes first here although the cell key puts x
            // first. `at` throws for a letter that no colour has.
            const LevelSource::Colour& colour = *legend.at(source.ground[y][x]);
            ground.emplace(CellKey(x, y), std::make_unique<GTileFile>(colour.num, colour.name));
        }
    AddSceneLayer(source.two, "Two", "Scene1", *level);
    AddSceneLayer(source.three, "Three", "Scene2", *level);
    return level;
}

// The world map centres packs of 4, 9 and 16 levels that fill its top-left 2 x 2, 3 x 3 or 4 x 4.
bool FillsMapBlock(const std::set<int>& cells)
{
    for (int side = 2; side <= 4; ++side)
    {
        // Cells are numbered from 1 in rows of four, so side 2 gives {1, 2, 5, 6} and side 3 gives
        // {1, 2, 3, 5, 6, 7, 9, 10, 11}. The sets must be equal: four levels in cells 1 to 4 do
        // not fill a block.
        std::set<int> block;
        for (int row = 0; row < side; ++row)
            for (int col = 0; col < side; ++col)
                block.insert(row * 4 + col + 1);
        if (cells == block)
            return true;
    }
    return false;
}

using PackSources = std::map<std::string, std::map<int, LevelSource>>; // big id -> cell -> level

bool LoadArt(const Options& options, ArtCatalog& art, std::string& error)
{
    if (!art.LoadPalette(options.palette, error))
        return false;
    // The choice also changes how strict the colour check is: once atlases are loaded,
    // ArtCatalog::HasColour wants a block in the shared atlas as well as a palette entry.
    return options.atlasDir.empty() ? art.LoadArtReadme(options.artReadme, error)
                                    : art.LoadAtlasDir(options.atlasDir, error);
}

// Parses and checks every file; a level reaches `packs` only when it keeps every rule.
void ReadSources(const std::vector<fs::path>& files, const ArtCatalog& art, PackSources& packs,
                 SourceErrors& errors)
{
    for (const fs::path& path : files)
    {
        const std::string file = path.string();
        std::string text;
        if (!JsonHelper::ReadFile(file, text))
        {
            errors.Add(file, 0, "cannot read the file");
            continue;
        }
        LevelSource source;
        // The checker runs only on a source that parsed; both add their own messages to `errors`,
        // so nothing is added here.
        if (!LevelSourceParser::Parse(file, text, source, errors) ||
            !LevelSourceChecker::Check(source, art, errors))
            continue;
        // `emplace` may have emptied `source` even when the cell was already taken, so the message
        // below uses only the path and the level stored first.
        auto [it, added] = packs[source.bigId].emplace(source.cell, std::move(source));
        if (!added)
            errors.Add(file, 0, "level " + it->second.name + " is also defined by " + it->second.file);
    }
}

// Pairs of colours that read alike under a colour-vision simulation; the glyphs of the
// colour-blind mode tell them apart, so they are reported and the packs are still written.
void ReportColourBlindPairs(const PackSources& packs, const ArtCatalog& art)
{
    // Pack ids are compared as text, so pack "100" is reported before pack "40"; the levels within
    // a pack go by cell number.
    for (const auto& [bigId, levels] : packs)
        for (const auto& [cell, source] : levels)
            for (const ColourBlindCheck::Pair& pair : ColourBlindCheck::Find(source, art))
                std::fprintf(stderr, "levelc compile: colour-blind: %s (the glyphs tell them apart)\n",
                             ColourBlindCheck::Describe(source, pair).c_str());
}

// Builds, encodes and writes one pack as OUT_DIR/<id>.bytes. A set of levels that fills no map
// block only draws a warning, and the pack is written all the same; false means the write failed.
bool WritePack(const std::string& bigId, const std::map<int, LevelSource>& levels, const std::string& outDir,
               std::string& error)
{
    std::set<int> cells;
    auto pack = LevelMapFile::CreateLevelFile(bigId);
    for (const auto& [cell, source] : levels)
    {
        cells.insert(cell);
        pack->SaveLevelData(source.name, BuildLevel(source));
    }
    if (!FillsMapBlock(cells))
        std::fprintf(stderr,
                     "levelc compile: warning: pack %s has %zu levels; the world map centres packs of 4, 9 "
                     "or 16 that fill its top-left 2 x 2, 3 x 3 or 4 x 4 block\n",
                     bigId.c_str(), cells.size());
    // The whole pack is encoded in memory before the output file is touched.
    const std::vector<std::uint8_t> bytes = JsonHelper::ToMessagePack(pack.get());
    const std::string out = (fs::path(outDir) / (bigId + ".bytes")).string();
    if (JsonHelper::WriteFile(out, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return true;
    error = out + ": cannot write the file";
    return false;
}

// Removes the pack files of `outDir` the sources no longer make (a renumbered or removed pack),
// which would otherwise still be loaded and listed.
int Prune(const std::string& outDir, const std::set<std::string>& written)
{
    // Only names such as 40.bytes, with a big level id before the extension, count as packs, so
    // other files in the folder are not taken for stale ones.
    const auto isPack = [](const fs::path& file)
    { return file.extension() == ".bytes" && LevelFileMgr::IsBigLevelId(file.stem().string()); };
    try
    {
        for (const std::string& name : StaleFiles::Remove(outDir, written, isPack))
            std::printf("removed %s, a pack no source makes now\n",
                        (fs::path(outDir) / name).string().c_str());
    }
    catch (const ArtError& e)
    {
        // The new packs are already on disk by now, so this failure concerns the clean-up alone.
        return LevelcFail(kName, e.what());
    }
    return 0;
}

// Runs the steps in a fixed order: options and art, then the list of sources, then parsing and
// checking, and writing last. Nothing in the output folder changes until every source has passed.
int RunCompile(const std::vector<std::string>& args)
{
    Options options;
    ArtCatalog art;
    std::string error;
    if (!ParseOptions(args, options, error) || !LoadArt(options, art, error))
        return LevelcFail(kName, error);
    std::vector<fs::path> files = FindSources(options.sourceDir, error);
    if (!error.empty())
        return LevelcFail(kName, error);
    // An empty folder is an error, not an empty success. With --prune and no sources, `written`
    // would stay empty and every pack in the output folder would count as stale.
    if (files.empty())
        return LevelcFail(kName, options.sourceDir + ": no level sources (*" + kExtension + ")");

    PackSources packs;
    SourceErrors errors;
    ReadSources(files, art, packs, errors);
    // One broken source holds back all packs, even those whose own sources are in order, so the
    // output never mixes packs of this run with packs left out because of errors.
    if (!errors.Empty())
    {
        for (const std::string& line : errors.Lines())
            std::fprintf(stderr, "levelc compile: %s\n", line.c_str());
        return LevelcFail(kName, std::to_string(errors.Count()) + " error(s); no pack written");
    }
    ReportColourBlindPairs(packs, art);
    std::error_code ec;
    // With `ec` this call does not throw, and an existing folder is no error. Whether the folder
    // can be used shows when WritePack writes into it.
    fs::create_directories(options.outDir, ec);
    std::set<std::string> written;
    for (const auto& [bigId, levels] : packs)
    {
        // A failed write ends the run before pruning, so old packs are not removed when the new
        // set is incomplete. Packs written earlier in the loop stay.
        if (!WritePack(bigId, levels, options.outDir, error))
            return LevelcFail(kName, error);
        // The bare file name, in the form WritePack gives it, because Prune hands these names to
        // StaleFiles as the ones to keep.
        written.insert(bigId + ".bytes");
    }
    return options.prune ? Prune(options.outDir, written) : 0;
}
} // namespace

const LevelcCommand& CompileCommand()
{
    static const LevelcCommand command{
        "compile", "build level packs from the level sources of a folder",
        "usage: levelc compile SRC_DIR OUT_DIR [--atlas-dir DIR] [--palette FILE] [--art-readme FILE]\n"
        "                     [--prune]\n"
        "\n"
        "Reads every level source (*.lvl, in SRC_DIR and its subfolders; the file name is the level\n"
        "name, for example 40-1.lvl) and writes one level pack per big level id to OUT_DIR/<id>.bytes.\n"
        "The format is described in content/levels/README.md. Nothing is written when a source breaks\n"
        "a rule; every problem is printed as FILE:LINE: message.\n"
        "\n"
        "The ground's colours are also looked at as players with protanopia, deuteranopia and\n"
        "tritanopia see them: two numbers closer than ΔE 10 under one of them are reported (level,\n"
        "layer, the two numbers, the simulation) but not refused, since the colour-blind mode draws\n"
        "a glyph on every number.\n"
        "\n"
        "  --atlas-dir DIR   check sprite names against the atlas indexes in DIR (Tile.json, <id>Map.json)\n"
        "  --art-readme FILE otherwise check them against the lists of the art notes\n"
        "                    (default: SRC_DIR/../art/README.md)\n"
        "  --palette FILE    the colour names (default: SRC_DIR/../palette/palette.json)\n"
        "  --prune           remove the other pack files (<id>.bytes) of OUT_DIR, those SRC_DIR no\n"
        "                    longer makes (the build's way: one pack folder of exactly the sources)\n",
        RunCompile};
    return command;
}
