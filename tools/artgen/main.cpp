// artgen: draws every sprite of the game and writes the atlases of the resource folder.
#include "engine/image/Png.h"
#include "tools/artgen/ArtSet.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/PreviewScene.h"
#include "tools/artgen/StaleFiles.h"

#include <filesystem>

#include <cstdio>
#include <exception>
#include <set>
#include <string>

namespace
{
constexpr const char* kMapAtlas = "MapAtlas";

// Returns 2 so that main can tell a wrong command line from a failed run, which returns 1.
int Usage()
{
    std::fprintf(stderr, "usage: artgen --palette PALETTE.json (--out RESOURCES_DIR | --contact-sheet "
                         "OUT.png | --icon OUT.png)...\n");
    return 2;
}
} // namespace

// The options may be combined, and a repeated one keeps its last value. All arguments are checked
// before anything is read or written.
int main(int argc, char** argv)
{
    // Set at build time, used unless --palette replaces it.
    std::string palettePath = ISO_ARTGEN_PALETTE;
    std::string outDir, sheetPath, iconPath;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Every option takes a value, so a last argument with nothing after it is an error
        // whatever its name.
        if (i + 1 >= argc)
            return Usage();
        if (arg == "--palette")
            palettePath = argv[++i];
        else if (arg == "--out")
            outDir = argv[++i];
        else if (arg == "--contact-sheet")
            sheetPath = argv[++i];
        else if (arg == "--icon")
            iconPath = argv[++i];
        else
            return Usage();
    }
    if (outDir.empty() && sheetPath.empty() && iconPath.empty())
        return Usage();
    try
    {
        const Palette palette = Palette::Load(palettePath);
        if (!iconPath.empty())
            WritePngFile(IconArt::Draw(palette), iconPath);
        // The icon needs only the palette; asked for alone, it skips building the atlases.
        if (outDir.empty() && sheetPath.empty())
            return 0;
        const std::vector<Atlas> atlases = ArtSet::Build(palette);
        if (!outDir.empty())
        {
            // File names written to the map folder in this run. They are complete before the stale
            // files are removed, so a write that throws leaves the old pages in place.
            std::set<std::string> mapPages;
            for (const Atlas& atlas : atlases)
            {
                atlas.Write(outDir);
                const std::filesystem::path path(atlas.Path());
                // An atlas path of MapAtlas/40Map records 40Map.png and 40Map.json.
                if (path.parent_path() == kMapAtlas)
                    mapPages.insert({path.filename().string() + ".png", path.filename().string() + ".json"});
            }
            // MapAtlas is ours alone: the page of a pack that is gone would still ship.
            StaleFiles::Remove(std::filesystem::path(outDir) / kMapAtlas, mapPages,
                               [](const std::filesystem::path&) { return true; });
            // The picture the showcase adverts have before the player has finished one.
            std::filesystem::create_directories(std::filesystem::path(outDir) / "Showcase");
            // Drawn finished, so it shows no numbers.
            WritePngFile(PreviewScene::Draw(atlases, true), outDir + "/Showcase/meadow.png");
        }
        if (!sheetPath.empty())
            WritePngFile(ContactSheet::Draw(atlases), sheetPath);
    }
    catch (const std::exception& e)
    {
        // Files written before the failure stay on disk.
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
