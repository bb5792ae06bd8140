/*
 * Decodes a PNG from memory or from a file into an RGBA picture. DecodePng first walks the chunks,
 * checking each checksum and gathering the header, palette and packed data. It then inflates the
 * data to exactly the size the header implies, undoes the row filters in place and converts each
 * pixel by colour type. Every failure is a PngError, to which ReadPngFile adds the path.
 */
#include "engine/image/Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
std::uint32_t ReadU32(const std::uint8_t* p)
{
    // Needs four readable bytes, high byte first. They are widened before shifting, since a plain
    // byte would become a signed int and could shift into its sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Header
{
    std::uint32_t width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
};

// Samples per pixel, which at 8 bits each is also bytes per pixel. A palette picture has one, the
// index.
int Channels(int colorType)
{
    switch (colorType)
    {
    case 0:
        return 1;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        throw PngError("unknown colour type " + std::to_string(colorType));
    }
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed, std::size_t expected)
{
    // The output has a fixed size, so a stream that would unpack to more cannot grow it; it fails
    // the check below, as does one that ends early.
    std::vector<std::uint8_t> out(expected);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw PngError("inflate could not start");
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    const std::size_t produced = out.size() - zs.avail_out;
    // Released before the check, so that the throw does not leak zlib's state.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced != expected)
        throw PngError("image data is damaged or has the wrong length");
    return out;
}

int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // The order of ties, a then b then c, has to match the encoder's, or the rows decode to
    // different bytes.
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

void Unfilter(std::vector<std::uint8_t>& data, std::size_t stride, std::size_t rows, int bpp)
{
    // The row above the first counts as zeros.
    std::vector<std::uint8_t> prev(stride, 0);
    for (std::size_t y = 0; y < rows; ++y)
    {
        // Each row takes stride + 1 bytes, the first being its filter number. That byte stays in
        // place, so later readers must step over it.
        std::uint8_t* line = data.data() + y * (stride + 1);
        const int filter = line[0];
        std::uint8_t* row = line + 1;
        if (filter > 4)
            throw PngError("unknown row filter " + std::to_string(filter));
        for (std::size_t i = 0; i < stride; ++i)
        {
            // Bytes are restored from left to right, so the left neighbour already holds its final
            // value.
            const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<std::size_t>(bpp) ? prev[i - bpp] : 0;
            int p = 0;
            switch (filter)
            {
            case 1:
                p = a;
                break;
            case 2:
                p = b;
                break;
            case 3:
                p = (a + b) / 2;
                break;
            case 4:
                p = Paeth(a, b, c);
                break;
            default:
                break;
            }
            // The sum wraps modulo 256, which undoes the wrapped subtraction: residual 11 with
            // prediction 250 gives 5.
            row[i] = static_cast<std::uint8_t>(row[i] + p);
        }
        std::memcpy(prev.data(), row, stride);
    }
}
} // namespace

Image DecodePng(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        throw PngError("not a PNG file");
    Header h;
    std::vector<std::uint8_t> packed;
    std::vector<Rgba8> palette;
    bool ended = false;
    for (std::size_t pos = 8; !ended;)
    {
        // An empty chunk still takes 12 bytes: length, type and checksum, four each. pos never
        // passes the end, so the subtraction cannot wrap.
        if (bytes.size() - pos < 12)
            throw PngError("file ends inside a chunk");
        const std::uint32_t length = ReadU32(&bytes[pos]);
        // Comparing with what remains avoids adding to a length that may be near the 32-bit limit.
        // With 33 bytes left, the data may take up to 21.
        if (length > bytes.size() - pos - 12)
            throw PngError("chunk longer than the file");
        const std::uint8_t* type = &bytes[pos + 4];
        const std::uint8_t* data = type + 4;
        const auto crc = crc32(0, type, length + 4);
        if (crc != ReadU32(data + length))
            throw PngError("chunk checksum mismatch");
        const std::string name(reinterpret_cast<const char*>(type), 4);
        // A header of another length is skipped, which leaves the size at zero and is refused
        // after the loop unless a proper one follows. Transparency applies only to palette entries
        // already read; entries beyond its length stay opaque. Data chunks are joined because
        // together they form one zlib stream.
        if (name == "IHDR" && length == 13)
            h = {ReadU32(data), ReadU32(data + 4), data[8], data[9], data[12]};
        else if (name == "PLTE")
            for (std::uint32_t i = 0; i + 2 < length; i += 3)
                palette.push_back({data[i], data[i + 1], data[i + 2], 255});
        else if (name == "tRNS" && h.colorType == 3)
            for (std::uint32_t i = 0; i < length && i < palette.size(); ++i)
                palette[i].a = data[i];
        else if (name == "IDAT")
            packed.insert(packed.end(), data, data + length);
        else if (name == "IEND")
            ended = true;
        pos += 12 + length;
    }
    // Checked before the sizes are multiplied. At the limit, four channels need 32769 * 8192 =
    // 268443648 bytes, which still fits zlib's 32-bit counters.
    if (h.width == 0 || h.height == 0 || h.width > 8192 || h.height > 8192)
        throw PngError("missing or unsupported picture size");
    if (h.depth != 8 || h.interlace != 0)
        throw PngError("only 8-bit pictures without interlace are supported");
    const int channels = Channels(h.colorType);
    const std::size_t stride = std::size_t{h.width} * channels;
    std::vector<std::uint8_t> raw = Inflate(packed, (stride + 1) * h.height);
    Unfilter(raw, stride, h.height, channels);

    Image image(static_cast<int>(h.width), static_cast<int>(h.height));
    for (std::uint32_t y = 0; y < h.height; ++y)
    {
        // The final + 1 steps over the row's filter byte.
        const std::uint8_t* row = raw.data() + y * (stride + 1) + 1;
        for (std::uint32_t x = 0; x < h.width; ++x)
        {
            const std::uint8_t* p = row + x * channels;
            Rgba8 c;
            switch (h.colorType)
            {
            case 0:
                c = {p[0], p[0], p[0], 255};
                break;
            case 2:
                c = {p[0], p[1], p[2], 255};
                break;
            case 3:
                // The palette may hold fewer than 256 colours, or none if its chunk is absent, so
                // each index is checked.
                if (p[0] >= palette.size())
                    throw PngError("palette index out of range");
                c = palette[p[0]];
                break;
            case 4:
                c = {p[0], p[0], p[0], p[1]};
                break;
            // Only type 6 arrives here, since Channels has thrown for unknown ones.
            default:
                c = {p[0], p[1], p[2], p[3]};
                break;
            }
            image.At(static_cast<int>(x), static_cast<int>(y)) = c;
        }
    }
    return image;
}

Image ReadPngFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PngError(path + ": cannot open the picture");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    try
    {
        return DecodePng(bytes);
    }
    catch (const PngError& e)
    {
        throw PngError(path + ": " + e.what());
    }
}
