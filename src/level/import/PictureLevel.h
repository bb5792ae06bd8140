#pragma once
// Quantised pictures written into a level's layers, the same for levelc and for the game.
#include "engine/image/Image.h"
#include "level/import/PaletteQuantizer.h"

#include <string>

class ISOMapFile;

class PictureLevel
{
public:
    // Layer 0 is the ground, 1 and 2 the scene layers "Two" and "Three".
    static constexpr const char* kLayerKeys[] = {"One", "Two", "Three"};

    // False with `error` naming the file when it does not read as a picture or is empty.
    static bool ReadPicture(const std::string& path, Image& picture, std::string& error);
    // The ground gets every cell with its colour sprite; a scene layer gets a 1 x 1 tile on every
    // cell the picture covers.
    static void StoreLayer(ISOMapFile& level, int layer, const PaletteQuantizer& palette,
                           const PaletteQuantizer::Grid& grid);
    // How many colour numbers the grid uses.
    static int ColourCount(const PaletteQuantizer::Grid& grid);
};
