/*
 * Turns a picture file into a level's ground layer in stages: read and decode the PNG, check its
 * size, match it to the palette, count the colours, then store the grid. The first stage that
 * fails writes a message into error and ends the import with nothing, so a level is built only
 * from a picture that passed every check.
 */
#include "level/import/OwnPicture.h"

#include "engine/image/Png.h"
#include "level/import/PictureLevel.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
std::optional<Image> Decode(const std::string& path, std::string& error)
{
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // refused here too.
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = path + ": no such picture file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed without end-of-file, and is caught
    // here.
    if (!in && !in.eof())
    {
        error = path + ": the file cannot be read";
        return std::nullopt;
    }
    try
    {
        return DecodePng(bytes);
    }
    catch (const PngError& e)
    {
        error = path + ": not a picture that can be read (" + e.what() + "); use a PNG picture";
        return std::nullopt;
    }
}
} // namespace

std::optional<OwnPicture> OwnPicture::FromFile(const std::string& path, const PaletteQuantizer& palette,
                                               std::string& error)
{
    std::optional<Image> picture = Decode(path, error);
    // Decode has already filled in error.
    if (!picture)
        return std::nullopt;
    if (picture->Width() < kMinSide || picture->Height() < kMinSide)
    {
        error = path + ": the picture is " + std::to_string(picture->Width()) + " x " +
                std::to_string(picture->Height()) + " pixels, too small; it needs at least " +
                std::to_string(kMinSide) + " x " + std::to_string(kMinSide);
        return std::nullopt;
    }
    OwnPicture own;
    own.grid = palette.Quantize(*picture, false);
    own.colours = PictureLevel::ColourCount(own.grid);
    // Counted on the matched grid, so shades that fall on one palette colour count once. Exactly
    // kMaxColours is accepted.
    if (own.colours > kMaxColours)
    {
        error = path + ": the picture has too many colours (" + std::to_string(own.colours) +
                " after matching the game's palette, at most " + std::to_string(kMaxColours) +
                "); use one with fewer, larger areas of colour";
        return std::nullopt;
    }
    own.level = std::make_unique<ISOMapFile>();
    PictureLevel::StoreLayer(*own.level, 0, palette, own.grid);
    return own;
}
