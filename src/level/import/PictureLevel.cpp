/*
 * Decodes a PNG into an Image and writes a quantised grid into one layer of a level as tiles keyed
 * "x,y". StoreLayer needs the palette that made the grid, since the cells hold only indices into
 * it.
 */
#include "level/import/PictureLevel.h"

#include "engine/image/Png.h"
#include "level/codec/GTileFile.h"
#include "level/codec/ISOMapFile.h"
#include "level/codec/STileFile.h"

#include <algorithm>

bool PictureLevel::ReadPicture(const std::string& path, Image& picture, std::string& error)
{
    try
    {
        picture = ReadPngFile(path);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    if (picture.Empty())
        error = path + ": the picture is empty";
    return !picture.Empty();
}

void PictureLevel::StoreLayer(ISOMapFile& level, int layer, const PaletteQuantizer& palette,
                              const PaletteQuantizer::Grid& grid)
{
    TileDict& tiles = level.GetMapTile(kLayerKeys[layer]);
    for (int x = 0; x < PaletteQuantizer::kCells; ++x)
        for (int y = 0; y < PaletteQuantizer::kCells; ++y)
        {
            const PaletteQuantizer::Cell& cell = grid[x][y];
            // An empty cell writes nothing, so a tile already stored under its key stays; a
            // coloured cell replaces it.
            if (!cell.colour)
                continue;
            std::string key = std::to_string(x) + "," + std::to_string(y);
            if (layer == 0)
                tiles.insert_or_assign(
                    key, std::make_unique<GTileFile>(cell.number, palette.Colours()[*cell.colour].name));
            else
                tiles.insert_or_assign(key, std::make_unique<STileFile>(cell.number, "1x1"));
        }
}

// Quantize numbers colours from 1 without gaps, so the highest number is also the count; a grid
// with only empty cells gives 0.
int PictureLevel::ColourCount(const PaletteQuantizer::Grid& grid)
{
    int count = 0;
    for (const auto& column : grid)
        for (const PaletteQuantizer::Cell& cell : column)
            count = std::max(count, cell.number);
    return count;
}
