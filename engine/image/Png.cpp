/*
 * Encodes a picture as a PNG in memory and optionally writes it to disk. FilterRows replaces each
 * row by its differences from a prediction, zlib packs the result, and PutChunk frames it between
 * the header and end chunks. The filter number stored before each row tells a decoder which
 * prediction to undo, so Predict and Paeth must agree with the decoding side bit for bit.
 */
#include "engine/image/Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

namespace
{
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores numbers with the high byte first: 258 becomes 00 00 01 02.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    // The length counts the data alone, while the checksum below covers the type and the data.
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

int Paeth(int a, int b, int c)
{
    // Picks the neighbour closest to a + b - c, with ties going to a, then b. For a=10, b=20, c=12
    // the estimate is 18, the distances are 8, 2 and 6, and b wins.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Predicts one byte from its left (a), upper (b) and upper-left (c) neighbours.
int Predict(int filter, int a, int b, int c)
{
    switch (filter)
    {
    case 1:
        return a;
    case 2:
        return b;
    case 3:
        return (a + b) / 2;
    case 4:
        return Paeth(a, b, c);
    default:
        return 0;
    }
}

// One row filtered with predictor F into `out`; returns the sum of residuals. `up` is the row
// above, zeros for the first. The predictor is a template argument and the first pixel is done
// apart, so the loop over the bytes has no branch and vectorises.
template <int F>
long FilterRow(const std::uint8_t* row, const std::uint8_t* up, std::size_t stride, std::uint8_t* out)
{
    long score = 0;
    const auto residual = [&](std::size_t i, int a, int b, int c)
    {
        // The difference wraps modulo 256: byte 5 predicted as 250 is stored as 11, and 250 + 11
        // wraps back to 5 when decoded.
        out[i] = static_cast<std::uint8_t>(row[i] - Predict(F, a, b, c));
        // Scores the residual as a signed distance from zero, so 250 counts as 6, not 250.
        score += out[i] < 128 ? out[i] : 256 - out[i];
    };
    // The first pixel has no left neighbours, so those count as zero. From index 4 on, i - 4 is
    // the same channel one pixel to the left.
    for (std::size_t i = 0; i < 4 && i < stride; ++i)
        residual(i, 0, up[i], 0);
    for (std::size_t i = 4; i < stride; ++i)
        residual(i, row[i - 4], up[i], up[i - 4]);
    return score;
}

long FilterRowWith(int filter, const std::uint8_t* row, const std::uint8_t* up, std::size_t stride,
                   std::uint8_t* out)
{
    switch (filter)
    {
    case 1:
        return FilterRow<1>(row, up, stride, out);
    case 2:
        return FilterRow<2>(row, up, stride, out);
    case 3:
        return FilterRow<3>(row, up, stride, out);
    case 4:
        return FilterRow<4>(row, up, stride, out);
    default:
        return FilterRow<0>(row, up, stride, out);
    }
}

// Filters every row with the predictor that gives the smallest sum of residuals, the usual
// heuristic; it depends only on the pixels, so the output stays reproducible.
std::vector<std::uint8_t> FilterRows(const Image& image)
{
    const std::size_t stride = static_cast<std::size_t>(image.Width()) * 4;
    // Reading pixels as bytes relies on Rgba8 being exactly r, g, b, a without padding.
    const auto* raw = reinterpret_cast<const std::uint8_t*>(image.Pixels().data());
    std::vector<std::uint8_t> out;
    out.reserve((stride + 1) * image.Height());
    std::vector<std::uint8_t> best(stride), trial(stride), zeros(stride, 0);
    for (int y = 0; y < image.Height(); ++y)
    {
        const std::uint8_t* row = raw + y * stride;
        // Prediction uses the original row above, not its filtered form, because a decoder has
        // restored that row by the time it needs it.
        const std::uint8_t* up = y > 0 ? row - stride : zeros.data();
        long bestScore = -1;
        int bestFilter = 0;
        for (int f = 0; f <= 4; ++f)
        {
            const long score = FilterRowWith(f, row, up, stride, trial.data());
            // A negative best score means nothing has been tried yet, so filter 0 is taken first.
            // The strict comparison lets the lower filter number win a tie.
            if (bestScore < 0 || score < bestScore)
            {
                bestScore = score;
                bestFilter = f;
                // Swapping keeps the winner without copying; the next trial overwrites the whole
                // other buffer.
                best.swap(trial);
            }
        }
        out.push_back(static_cast<std::uint8_t>(bestFilter));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}
} // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, PngPacking packing)
{
    // PNG does not allow a zero width or height.
    if (image.Empty())
        throw PngError("cannot encode an empty picture");
    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());

    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.Width()));
    PutU32(header, static_cast<std::uint32_t>(image.Height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);

    const std::vector<std::uint8_t> filtered = FilterRows(image);
    // An upper bound for the packed size. compress2 replaces it with the real size, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  packing == PngPacking::Smallest ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION) != Z_OK)
        throw PngError("deflate failed");
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

void WritePngFile(const Image& image, const std::string& path, PngPacking packing)
{
    const std::vector<std::uint8_t> bytes = EncodePng(image, packing);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this check
    // reports that case too.
    if (!file)
        throw PngError(path + ": cannot write the picture");
}
