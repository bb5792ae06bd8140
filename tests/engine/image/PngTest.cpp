/*
 * Checks the PNG encoder and decoder against each other and against bytes read or built by hand.
 * Encoded output is walked chunk by chunk and its image data unpacked with zlib, so a mistake
 * shared by encoder and decoder does not hide in a round trip. For colour types other than RGBA,
 * small files are put together here and given to the decoder. The last tests feed in damaged
 * bytes, unusable paths and an empty image, and expect a PngError.
 */
#include "engine/image/Png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace
{
// A picture that makes the encoder use every row filter: flat rows, ramps, noise, alpha.
Image Sample()
{
    Image img(37, 23);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
        {
            // The cast keeps the low 8 bits, so v jumps about from pixel to pixel; the other
            // channels below stay within 0 to 255 at this size and form smooth ramps.
            const auto v = static_cast<std::uint8_t>((x * 7 + y * 13) ^ (x * y));
            img.At(x, y) = y % 3 == 0
                               ? Rgba8{10, 20, 30, 255}
                               : Rgba8{v, static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 11),
                                       static_cast<std::uint8_t>(255 - x * 3)};
        }
    return img;
}

// Reads four bytes, highest first, as PNG stores its numbers. There is no range check: at + 3 must
// lie inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

std::vector<std::string> ChunkNames(const std::vector<std::uint8_t>& png)
{
    std::vector<std::string> names;
    // The first chunk follows the 8-byte signature. Each has 4 bytes of length, 4 of name, the
    // data and 4 of checksum, hence the step of 12 plus the length; the loop condition keeps the
    // length and name reads inside the data.
    for (std::size_t pos = 8; pos + 12 <= png.size(); pos += 12 + U32(png, pos))
        names.emplace_back(png.begin() + static_cast<long>(pos) + 4,
                           png.begin() + static_cast<long>(pos) + 8);
    return names;
}
} // namespace

TEST(Png, RoundTripKeepsEveryPixelAndAlpha)
{
    const Image img = Sample();
    EXPECT_EQ(DecodePng(EncodePng(img)), img);
    EXPECT_EQ(DecodePng(EncodePng(img, PngPacking::Quick)), img);
    // A one-pixel-wide picture: every byte of a row belongs to its first pixel.
    Image column(1, 5);
    for (int y = 0; y < column.Height(); ++y)
        column.At(0, y) =
            Rgba8{static_cast<std::uint8_t>(y * 40), 7, 200, static_cast<std::uint8_t>(255 - y)};
    EXPECT_EQ(DecodePng(EncodePng(column)), column);
}

TEST(Png, SamePictureGivesSameBytesWithNoAncillaryChunks)
{
    const std::vector<std::uint8_t> a = EncodePng(Sample()), b = EncodePng(Sample());
    EXPECT_EQ(a, b);
    // An exact list, so the image data must also sit in a single IDAT chunk, which the fixed
    // offsets in the next test depend on.
    EXPECT_EQ(ChunkNames(a), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // 8-bit RGBA, no interlace.
    EXPECT_EQ(a[24], 8);
    // Header data starts at 16, after the signature, length and name. Width and height take 8
    // bytes, which puts the bit depth at 24, the colour type at 25 and the interlace method at 28.
    EXPECT_EQ(a[25], 6);
    EXPECT_EQ(a[28], 0);
}

TEST(Png, ImageDataInflatesToFilteredRows)
{
    const Image img = Sample();
    const std::vector<std::uint8_t> png = EncodePng(img);
    // The signature (8) and the IHDR chunk (12 + 13) end at 33, where the IDAT length stands. Its
    // name is at 37 and its data at 41.
    const std::uint32_t idatLength = U32(png, 33);
    // Each row is one filter byte and four bytes a pixel: 37 * 4 + 1 = 149, times 23 rows makes
    // 3427 bytes.
    std::vector<std::uint8_t> raw((img.Width() * 4 + 1) * img.Height());
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, png.data() + 41, idatLength), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    // The first byte of a row names its filter, and PNG defines only the types 0 to 4.
    for (int y = 0; y < img.Height(); ++y)
        EXPECT_LE(raw[y * (img.Width() * 4 + 1)], 4) << "row " << y;
}

namespace
{
// Appends one chunk to out. The checksum covers the name and the data but not the length, so those
// two are joined in body first.
void Chunk(std::vector<std::uint8_t>& out, const std::string& type, const std::vector<std::uint8_t>& data)
{
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>(data.size() >> shift));
    std::vector<std::uint8_t> body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    const auto crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>(crc >> shift));
}

// A 2 x 1 picture of the given colour type whose single row is `row` (filter byte included).
std::vector<std::uint8_t> Handmade(int colorType, const std::vector<std::uint8_t>& row,
                                   const std::vector<std::vector<std::uint8_t>>& extra)
{
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, static_cast<std::uint8_t>(colorType), 0, 0, 0});
    // The list alternates chunk name and chunk data. These chunks go before IDAT because a palette
    // has to be known before the pixels that index it.
    for (std::size_t i = 0; i + 1 < extra.size(); i += 2)
        Chunk(png, std::string(extra[i].begin(), extra[i].end()), extra[i + 1]);
    // compressBound gives the room needed in the worst case; compress then sets size to the bytes
    // really written, and the resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(row.size()));
    std::vector<std::uint8_t> packed(size);
    compress(packed.data(), &size, row.data(), static_cast<uLong>(row.size()));
    packed.resize(size);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}
} // namespace

TEST(Png, DecodesTheOtherEightBitColourTypes)
{
    const auto name = [](const char* s) { return std::vector<std::uint8_t>(s, s + 4); };
    struct Case
    {
        int colorType;
        std::vector<std::uint8_t> row;
        std::vector<std::vector<std::uint8_t>> extra;
        Rgba8 first, second;
    };
    // In the palette case the row holds index 1 and then 0, so the second colour comes first. Its
    // tRNS data covers entry 0 only, with alpha 128, and entry 1 stays opaque.
    const Case cases[] = {
        {0, {0, 10, 200}, {}, {10, 10, 10, 255}, {200, 200, 200, 255}},
        {4, {0, 10, 7, 200, 255}, {}, {10, 10, 10, 7}, {200, 200, 200, 255}},
        // The "sub" filter: the second pixel is stored as the difference to the first.
        {2, {1, 1, 2, 3, 10, 10, 10}, {}, {1, 2, 3, 255}, {11, 12, 13, 255}},
        {3,
         {0, 1, 0},
         {name("PLTE"), {9, 8, 7, 6, 5, 4}, name("tRNS"), {128}},
         {6, 5, 4, 255},
         {9, 8, 7, 128}},
    };
    for (const Case& c : cases)
    {
        const Image img = DecodePng(Handmade(c.colorType, c.row, c.extra));
        ASSERT_EQ(img.Width(), 2) << c.colorType;
        EXPECT_EQ(img.At(0, 0), c.first) << c.colorType;
        EXPECT_EQ(img.At(1, 0), c.second) << c.colorType;
    }
    // A palette index past the palette is bad data, not a crash.
    EXPECT_THROW(DecodePng(Handmade(3, {0, 5, 0}, {name("PLTE"), {1, 2, 3}})), PngError);
}

TEST(Png, DamagedInputIsRefusedWithAReason)
{
    const std::vector<std::uint8_t> good = EncodePng(Sample());
    std::vector<std::uint8_t> badCrc = good;
    // The IHDR checksum takes bytes 29 to 32, so this flips a bit of the stored checksum and
    // leaves the header fields as they were.
    badCrc[30] ^= 0x40; // inside the IHDR chunk
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    for (const auto& bytes : {badCrc, truncated, notPng, std::vector<std::uint8_t>{}})
        EXPECT_THROW(DecodePng(bytes), PngError);
}

TEST(Png, FileErrorsNameThePath)
{
    try
    {
        ReadPngFile("/nonexistent/dir/pic.png");
        FAIL();
    }
    catch (const PngError& e)
    {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/dir/pic.png"), std::string::npos);
    }
    EXPECT_THROW(WritePngFile(Sample(), "/nonexistent/dir/pic.png"), PngError);
    EXPECT_THROW(EncodePng(Image()), PngError);
}
