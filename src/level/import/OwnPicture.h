#pragma once
// A player's own picture file made into the ground of a level, with the checks that tell the
// player in one line why a file cannot be one: missing, not a picture, too small, too many colours.
#include "level/codec/ISOMapFile.h"
#include "level/import/PaletteQuantizer.h"

#include <memory>
#include <optional>
#include <string>

struct OwnPicture
{
    // A picture smaller than the grid would repeat its pixels over several cells.
    static constexpr int kMinSide = PaletteQuantizer::kCells;
    // More colour numbers than this do not fit the painting panel's row of colours.
    static constexpr int kMaxColours = 12;

    std::unique_ptr<ISOMapFile> level;
    PaletteQuantizer::Grid grid;
    int colours = 0;

    // None with a one-line `error` that starts with the file's path.
    static std::optional<OwnPicture> FromFile(const std::string& path, const PaletteQuantizer& palette,
                                              std::string& error);
};
