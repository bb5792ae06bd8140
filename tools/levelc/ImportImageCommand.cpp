// levelc import-image PNG NAME: a level whose ground is the picture in palette colours.
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/import/PictureLevel.h"
#include "level/runtime/LevelFileMgr.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "import-image";

// Reads and quantizes the pictures before the pack folder is opened, so a bad picture or palette
// ends the command with no pack changed.
int RunImportImage(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, palettePath, error;
    if (!PackFolder::ParseArgs(args, {{"--palette", &palettePath}}, positional, data, error))
        return LevelcFail(kName, error + " (levelc import-image --help)");
    if (positional.size() < 2 || positional.size() > 4)
        return LevelcFail(kName, "expects the picture, the level name and up to two scene pictures "
                                 "(levelc import-image --help)");
    const std::string& name = positional[1];
    if (!PackFolder::CheckLevelName(name, error))
        return LevelcFail(kName, error);
    if (palettePath.empty())
        palettePath = "content/palette/palette.json";
    PaletteQuantizer palette;
    if (!palette.LoadPalette(palettePath, error))
        return LevelcFail(kName, error);

    auto level = std::make_unique<ISOMapFile>();
    for (std::size_t i = 0; i < positional.size(); ++i)
    {
        if (i == 1)
            continue;
        // Position 0 is the ground, layer 0; position 1 is the level name and is skipped;
        // positions 2 and 3 become layers 1 and 2.
        int layer = i == 0 ? 0 : static_cast<int>(i) - 1;
        Image picture;
        if (!PictureLevel::ReadPicture(positional[i], picture, error))
            return LevelcFail(kName, error);
        // The flag is true only for scene pictures, where a cell may stay without a tile; the
        // ground needs a colour in every cell.
        PictureLevel::StoreLayer(*level, layer, palette, palette.Quantize(picture, layer > 0));
    }
    // Created before Open and SaveFile so that it is in place while they run; a failed save takes
    // its message from here, with the text given there as the fallback.
    LogCapture log(kName);
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    // "3-5" gives pack "3"; the name has already passed CheckLevelName.
    const std::string big = name.substr(0, name.find('-'));
    LevelMapFile& pack = LevelFileMgr::GetOrCreateMapFile(big);
    // Must be asked before SaveLevelData, after which the name would be found in either case.
    bool replaced = pack.GetLevelData(name) != nullptr;
    // Ownership of the level leaves this function here, so level must not be used afterwards.
    pack.SaveLevelData(name, std::move(level));
    if (!LevelFileMgr::SaveFile(&pack))
        return LevelcFail(kName, log.ErrorOr("pack " + big + " was not written"));
    std::printf("wrote %s/%s.json (%s level %s)\n", data.c_str(), big.c_str(), replaced ? "replaced" : "new",
                name.c_str());
    return 0;
}
} // namespace

const LevelcCommand& ImportImageCommand()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const LevelcCommand command{
        kName, "make a level from a picture in palette colours",
        "usage: levelc import-image PNG NAME [SCENE1_PNG [SCENE2_PNG]] [--palette FILE] [--data DIR]\n"
        "\n"
        "Scales PNG down to the 8 x 8 ground (pixel column x, row y is cell x,y) and gives every cell\n"
        "the nearest palette colour in CIELAB as its colour sprite. Colour numbers count from 1, the\n"
        "colour with most cells first (ties in palette order), so a picture always gives the same\n"
        "numbers. SCENE1_PNG and SCENE2_PNG make layers \"Two\" and \"Three\": a 1x1 scene tile on every\n"
        "cell the picture covers at least half, numbered the same way; add their decorations\n"
        "afterwards. The level NAME (for example 3-5) is written into DIR/<id>.json, replacing a\n"
        "level of that name; a missing pack is created.\n"
        "FILE defaults to content/palette/palette.json in the working folder.\n",
        RunImportImage};
    return command;
}
