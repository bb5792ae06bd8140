/*
 * Checks how packs are wrapped in an LZ4 block inside a MessagePack extension, and how the reader
 * treats good and damaged wrappers. The helpers build a pack with a chosen body size, compress a
 * body by hand and join it to a handwritten hex header, so the tests can give DecodePack headers
 * that the writer itself does not produce. Refused input is checked by message and by byte offset,
 * counted in the file for wrapper errors and in the decompressed body for errors found later.
 */
#include "tests/level/codec/LevelBytes.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <string>

namespace
{
// A pack whose body is 26 bytes longer than the name, so its length can be chosen.
std::unique_ptr<LevelMapFile> PackOfBodySize(std::size_t bodySize)
{
    // The level and its one tile take 24 bytes and the name takes the rest. MessagePack puts one
    // byte before text of up to 31 bytes and two before text of 32 to 255, hence the second
    // subtraction: 63 gives a name of 37, since 24 + 2 + 37 = 63. The size must be at least 25, or
    // the unsigned subtraction wraps.
    auto pack = LevelMapFile::CreateLevelFile(std::nullopt);
    pack->CreateLevelData("1-1").GetGroundAllTile().emplace("0,0", std::make_unique<GTileFile>(1, "a"));
    std::size_t nameSize = bodySize - 24 - 1;
    if (nameSize >= 32)
        nameSize = bodySize - 24 - 2;
    pack->BigName = std::string(nameSize, '7');
    return pack;
}

std::vector<std::uint8_t> Block(const std::vector<std::uint8_t>& body)
{
    // LZ4_compressBound gives the worst-case size, so the compressor cannot run out of room even
    // when the body does not shrink.
    std::vector<std::uint8_t> block(
        static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(body.size()))));
    int size = LZ4_compress_default(reinterpret_cast<const char*>(body.data()),
                                    reinterpret_cast<char*>(block.data()), static_cast<int>(body.size()),
                                    static_cast<int>(block.size()));
    // Cut to the bytes written: the reader takes the whole remaining input as the block, so
    // leftover zeros would count as block data.
    block.resize(static_cast<std::size_t>(size));
    return block;
}

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

void ExpectDecodeError(const std::vector<std::uint8_t>& file, const std::string& text, std::size_t offset)
{
    try
    {
        DecodePack(file);
        ADD_FAILURE() << "decoded";
    }
    catch (const LevelDecodeError& error)
    {
        EXPECT_NE(error.Message().find(text), std::string::npos) << error.what();
        EXPECT_EQ(error.Offset(), offset) << error.what();
    }
}
} // namespace

TEST(Lz4Envelope, BodiesFrom64BytesGetTheFixedHeader)
{
    auto plain = PackOfBodySize(63);
    std::vector<std::uint8_t> body63 = JsonHelper::ToMessagePackBody(plain.get());
    ASSERT_EQ(body63.size(), 63u);
    EXPECT_EQ(JsonHelper::ToMessagePack(plain.get()), body63);

    auto wrapped = PackOfBodySize(64);
    std::vector<std::uint8_t> body64 = JsonHelper::ToMessagePackBody(wrapped.get());
    ASSERT_EQ(body64.size(), 64u);
    std::vector<std::uint8_t> file = JsonHelper::ToMessagePack(wrapped.get());
    // The extension's length covers the five-byte integer holding the body size plus the block,
    // but not the six bytes before them.
    std::uint32_t extLength = static_cast<std::uint32_t>(file.size() - 11 + 5);
    std::vector<std::uint8_t> header = {0xC9,
                                        static_cast<std::uint8_t>(extLength >> 24),
                                        static_cast<std::uint8_t>(extLength >> 16),
                                        static_cast<std::uint8_t>(extLength >> 8),
                                        static_cast<std::uint8_t>(extLength),
                                        0x63,
                                        0xD2,
                                        0x00,
                                        0x00,
                                        0x00,
                                        0x40};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 11), header);
    EXPECT_EQ(DecodePack(file)->BigName, wrapped->BigName);
}

TEST(Lz4Envelope, ReadsShortLengthFormsAndTheWholeRemainingInput)
{
    auto pack = PackOfBodySize(100);
    std::vector<std::uint8_t> body = JsonHelper::ToMessagePackBody(pack.get());
    std::vector<std::uint8_t> block = Block(body);
    // fixint length, and an ext that declares fewer bytes than follow
    EXPECT_EQ(DecodePack(Concat(Hex("C7 01 63 64"), block))->BigName, pack->BigName);
    // D4 declares one byte of data, yet the length CC 64 alone takes two; the block is still read
    // to the end of the input.
    EXPECT_EQ(DecodePack(Concat(Hex("D4 63 CC 64"), block))->BigName, pack->BigName);
    EXPECT_EQ(DecodePack(Concat(Hex("C9 00 00 00 02 63 CD 00 64"), block))->BigName, pack->BigName);
}

TEST(Lz4Envelope, RefusesDishonestLengthsAndBrokenBlocks)
{
    auto pack = PackOfBodySize(100);
    std::vector<std::uint8_t> block = Block(JsonHelper::ToMessagePackBody(pack.get()));
    // FF is the integer -1. Offset 6 is where the length integer starts, after the marker, four
    // length bytes and the type.
    ExpectDecodeError(Concat(Hex("C9 00 00 00 00 63 FF"), block), "negative", 6);
    // 04 00 00 01 is 67108865, one byte more than 64 MiB.
    ExpectDecodeError(Concat(Hex("C9 00 00 00 00 63 D2 04 00 00 01"), block), "larger than the limit", 6);
    // Three block bytes can account for at most 3 * 255 = 765 bytes, far below the 65536 declared.
    ExpectDecodeError(Concat(Hex("C9 00 00 00 00 63 D2 00 01 00 00"), Hex("00 00 00")), "more than 255 times",
                      6);
    // The block holds 100 bytes, so both 101 and 99 must fail. The offset is now 8, where the
    // block starts after the two-byte length.
    ExpectDecodeError(Concat(Hex("C9 00 00 00 00 63 CC 65"), block),
                      "does not decompress to the declared 101", 8);
    ExpectDecodeError(Concat(Hex("C9 00 00 00 00 63 CC 63"), block), "does not decompress to the declared 99",
                      8);
    ExpectDecodeError(Concat(Hex("C9 00 00 00 00 63 CC 64"), Hex("FF FF FF FF")), "does not decompress", 8);
    ExpectDecodeError(Hex("C9 00 00 00 00 63"), "ends early", 6);
    ExpectDecodeError(Hex("C9 00 00"), "past the end", 0);
}

TEST(Lz4Envelope, BodyErrorsCountInTheDecompressedBody)
{
    // Eighteen bytes lead to the first tile; the last, 93, opens an array of three at index 17,
    // where the refusal is expected. Padding to 70 bytes matches the declared 0x46, so the wrapper
    // itself passes.
    std::vector<std::uint8_t> body = Hex("92 81 A3 31 2D 31 92 81 A3 4F 6E 65 81 A3 30 2C 30 93");
    body.resize(70, 0xC0);
    try
    {
        DecodePack(Concat(Hex("C9 00 00 00 00 63 46"), Block(body)));
        FAIL();
    }
    catch (const LevelDecodeError& error)
    {
        EXPECT_TRUE(error.InBody());
        EXPECT_EQ(error.Offset(), 17u);
        EXPECT_NE(std::string(error.what()).find("byte 17 of the decompressed body"), std::string::npos);
    }
}
