// levelc render-previews DATA_DIR OUT_DIR: the pack cards' pictures, drawn from the packs' levels.
#include "tools/levelc/FinishedLevels.h"
#include "tools/levelc/LevelSourceParser.h"
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackCard.h"
#include "tools/levelc/PackFolder.h"

#include "engine/image/Png.h"
#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/StaleFiles.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kName = "render-previews";
constexpr const char* kAtlas = "UIAtlas/Cards";
// The showcase adverts' shipped pictures: each pack's finale, finished, on a pale sky.
constexpr const char* kShowcase = "Showcase";
// The margin applies on every side, which leaves 552 x 372 pixels for the level itself.
constexpr int kShowcaseWidth = 600, kShowcaseHeight = 420, kShowcaseMargin = 24;
constexpr Rgba8 kShowcaseSky{216, 228, 236, 255};

// Cuts away the clear border, shrinks the rest into the margins and centres it on the sky. A cut
// of 1104 x 372 is halved to 552 x 186 and drawn at 24, 117.
Image ShowcasePicture(const FinishedLevel& level)
{
    // Cropping first makes the painted part, not the whole canvas, decide the size and the centre.
    const Image cut = PictureOps::Crop(level.picture, PictureOps::OpaqueBounds(level.picture));
    // Shrink does not enlarge, so a small level keeps its pixels and simply gets more sky around
    // it.
    const Image small =
        PictureOps::Shrink(cut, kShowcaseWidth - 2 * kShowcaseMargin, kShowcaseHeight - 2 * kShowcaseMargin);
    Image picture(kShowcaseWidth, kShowcaseHeight);
    // The sky goes in before the level, which is drawn over it.
    picture.Fill(kShowcaseSky);
    picture.Draw(small, (kShowcaseWidth - small.Width()) / 2, (kShowcaseHeight - small.Height()) / 2);
    return picture;
}

// A level-named picture of the folder is ours; others (the meadow scene) are artgen's.
bool IsLevelPicture(const fs::path& file)
{
    // Filled by SplitLevelName but not needed; only whether the name parses as a level matters.
    std::string bigId;
    int cell = 0;
    return file.extension() == ".png" && LevelSourceParser::SplitLevelName(file.stem().string(), bigId, cell);
}

// The finales of today's packs, and no other level's: a pack whose finale moved drops the old one.
void WriteShowcase(const std::vector<FinishedPack>& packs, const std::string& out)
{
    const fs::path folder = fs::path(out) / kShowcase;
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::set<std::string> written;
    // A pack without a cover, or with an empty cover picture, is passed over. Its name is then not
    // in `written`, so a picture left from an earlier run under that name is removed below.
    for (const FinishedPack& pack : packs)
        if (const FinishedLevel* cover = PackCard::Cover(pack); cover && !cover->picture.Empty())
        {
            written.insert(cover->name + ".png");
            WritePngFile(ShowcasePicture(*cover), (folder / (cover->name + ".png")).string());
        }
    // Runs after the writes, so a write that throws leaves the old finales where they are.
    for (const std::string& name : StaleFiles::Remove(folder, written, IsLevelPicture))
        std::printf("removed %s/%s, a finale no pack has now\n", kShowcase, name.c_str());
}

// Renders the packs' last levels once and uses the result twice, for the small cards in one atlas
// and for the large showcase pictures. The atlas is written first, so a failure in the showcase
// leaves the new cards in place.
int RunRenderPreviews(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, resources, error;
    if (!PackFolder::ParseArgs(args, {{"--resources", &resources}}, positional, data, error))
        return LevelcFail(kName, error + " (levelc render-previews --help)");
    if (positional.size() != 2)
        return LevelcFail(kName, "expects two arguments, the folder of packs and the resource folder to "
                                 "write into (levelc render-previews --help)");
    std::error_code ec;
    // Asked before loading, so that a mistyped folder gets a clear message. With the error code a
    // missing path simply answers false and does not throw.
    if (!fs::is_directory(positional[0], ec))
        return LevelcFail(kName, positional[0] + ": no such folder of level packs");
    LogCapture log(kName);
    if (!PackFolder::Open(positional[0], error))
        return LevelcFail(kName, error);
    std::vector<FinishedPack> packs;
    // Only the last level of each pack is asked for, as both kinds of picture show just the
    // finale.
    if (!FinishedLevels::Render(resources.empty() ? PackFolder::DefaultResources() : resources,
                                FinishedLevels::Which::LastOfEachPack, packs, error))
        return LevelcFail(kName, log.ErrorOr(error));
    // Stops before an atlas without sprites could replace a good one.
    if (packs.empty())
        return LevelcFail(kName, positional[0] + ": no packs with levels");
    // All cards share this one atlas, unlike the daily pictures with their page per level.
    Atlas atlas(kAtlas);
    // The sprite name is the key the map panel looks cards up by, so the prefix must stay the same
    // as there: pack 3 gives "MapPreview_3".
    for (const FinishedPack& pack : packs)
        atlas.Add({"MapPreview_" + pack.id, PackCard::Draw(pack), 0.5, 0.5});
    try
    {
        atlas.Write(positional[1]);
        WriteShowcase(packs, positional[1]);
    }
    catch (const PngError& e)
    {
        return LevelcFail(kName, e.what());
    }
    catch (const ArtError& e)
    {
        return LevelcFail(kName, e.what());
    }
    for (const FinishedPack& pack : packs)
        std::printf("MapPreview_%s: level %s\n", pack.id.c_str(), PackCard::Cover(pack)->name.c_str());
    std::printf("wrote %s/%s.png and .json (%zu cards)\n", positional[1].c_str(), kAtlas, packs.size());
    return 0;
}
} // namespace

const LevelcCommand& RenderPreviewsCommand()
{
    static const LevelcCommand command{
        kName, "draw the pack cards' pictures from the packs' levels",
        "usage: levelc render-previews DATA_DIR OUT_DIR [--resources DIR]\n"
        "\n"
        "Builds every level of every pack in DATA_DIR as the game does, in a headless scene, with\n"
        "every layer painted. Each pack's card shows its last level, the finale, at most 112 x 112\n"
        "pixels with a dark outline. The pictures are written as one atlas page,\n"
        "OUT_DIR/UIAtlas/Cards.png and .json, with one sprite \"MapPreview_<id>\" per pack: the\n"
        "names the map panel looks cards up by. The same finales are written whole, 600 x 420 on a\n"
        "pale sky, as OUT_DIR/Showcase/<level>.png, the pictures the game's own adverts show before\n"
        "the player has finished pictures of their own; level pictures there that are no pack's\n"
        "finale now are removed. --resources DIR names the templates and\n"
        "atlases (default: resources beside levelc).\n",
        RunRenderPreviews};
    return command;
}
