#pragma once
// A small PNG codec for our own pictures: 8-bit RGBA, no interlace, no ancillary chunks, so the
// same picture always gives the same bytes.
#include "engine/image/Image.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class PngError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How hard deflate works. Smallest for what ships; Quick is several times faster on large
// pictures and a few percent larger, for pictures only a developer looks at.
enum class PngPacking
{
    Smallest,
    Quick,
};

std::vector<std::uint8_t> EncodePng(const Image& image, PngPacking packing = PngPacking::Smallest);
// Writes the encoded picture; throws PngError naming the path when the file cannot be written.
void WritePngFile(const Image& image, const std::string& path, PngPacking packing = PngPacking::Smallest);

// Reads 8-bit greyscale, grey+alpha, RGB, RGBA and palette pictures without interlace; throws
// PngError with the reason for anything else or for damaged data.
Image DecodePng(const std::vector<std::uint8_t>& bytes);
Image ReadPngFile(const std::string& path);
