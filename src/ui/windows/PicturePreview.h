#pragma once
// A quantised picture drawn as the level it becomes: the painted ground blocks of the tile atlas
// laid out on the isometric grid, back rows first, for the import pop-up.
#include "engine/image/Image.h"
#include "level/import/PaletteQuantizer.h"

#include <array>
#include <memory>
#include <string>

class ISOMapFile;
class Sprite;

class PicturePreview
{
public:
    static constexpr int kCells = PaletteQuantizer::kCells;
    // The colour sprite of each cell, [x][y]; empty for none.
    using Colours = std::array<std::array<std::string, kCells>, kCells>;

    static Colours ColoursOf(const PaletteQuantizer::Grid& grid, const PaletteQuantizer& palette);
    // A level's ground.
    static Colours ColoursOf(const ISOMapFile& level);
    // A picture in a wooden frame, for the pack before it has pictures.
    static Colours Sample();
    // 512 x 333 pixels; cells whose block sprite is missing stay clear.
    static Image Render(const Colours& colours);
    // The picture shrunk to the size of a pack card.
    static Image CardPicture(const Colours& colours);
    // The picture on the card of "My pictures": its newest picture, or a framed sample while it
    // has none, as small as the other packs' cards. The pack list asks for it on every build, so
    // the last card is kept and drawn again only when a cell shows another block sprite.
    static std::shared_ptr<const Sprite> Card();
    // The picture as a sprite for an interface image.
    static std::shared_ptr<const Sprite> ToSprite(Image picture);
};
