/*
 * Turns a pack body into the bytes stored in a file and back. Wrap returns a body under 64 bytes
 * unchanged and compresses a longer one behind a fixed header. Unwrap tells the two apart by the
 * ext header, checks the declared length before allocating for it, and then requires the block to
 * decompress to exactly that length.
 */
#include "level/codec/Lz4Envelope.h"

#include "level/codec/LevelDecodeError.h"
#include "level/codec/MsgPackReader.h"

#include <fmt/core.h>
#include <lz4.h>

#include <limits>
#include <stdexcept>

namespace
{
void PutBigEndian32(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}
} // namespace

std::vector<std::uint8_t> Lz4Envelope::Wrap(std::span<const std::uint8_t> body)
{
    if (body.size() < kMinWrappedBody)
        return {body.begin(), body.end()};
    if (body.size() > static_cast<std::size_t>(kMaxBodyLength))
        throw std::length_error(
            fmt::format("pack body of {0} bytes is larger than {1}", body.size(), kMaxBodyLength));

    int bodySize = static_cast<int>(body.size());
    // Sized for the worst case LZ4 can produce, so incompressible data still fits behind the
    // header; the spare room is cut off once the real block size is known.
    std::vector<std::uint8_t> file(kHeaderSize + static_cast<std::size_t>(LZ4_compressBound(bodySize)));
    int blockSize = LZ4_compress_default(reinterpret_cast<const char*>(body.data()),
                                         reinterpret_cast<char*>(file.data() + kHeaderSize), bodySize,
                                         static_cast<int>(file.size() - kHeaderSize));
    if (blockSize <= 0)
        throw std::runtime_error("LZ4 compression failed");
    file.resize(kHeaderSize + static_cast<std::size_t>(blockSize));

    // Always ext 32 and int 32, even where shorter forms would do.
    file[0] = 0xC9;
    // The ext length also covers the five bytes at offsets 6 to 10, the 0xD2 code and the body
    // length: a 1000-byte block is declared as 1005.
    PutBigEndian32(&file[1], static_cast<std::uint32_t>(blockSize) + 5);
    file[5] = static_cast<std::uint8_t>(kExtType);
    file[6] = 0xD2;
    PutBigEndian32(&file[7], static_cast<std::uint32_t>(bodySize));
    return file;
}

bool Lz4Envelope::Unwrap(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& body)
{
    MsgPackReader reader(data);
    std::int8_t type = 0;
    std::uint32_t extLength = 0;
    // On false, body is left untouched. Input that begins like an ext header but is cut short
    // throws from the reader instead.
    if (!reader.TryReadExtHeader(type, extLength) || type != kExtType)
        return false;

    std::size_t lengthAt = reader.Position();
    std::int64_t declared = reader.ReadInt64();
    // The block runs to the end of the input, whatever the ext header declared.
    std::size_t blockAt = reader.Position();
    std::size_t blockSize = data.size() - blockAt;
    if (declared < 0)
        throw LevelDecodeError(fmt::format("declared body length {0} is negative", declared), lengthAt);
    if (declared > kMaxBodyLength)
        throw LevelDecodeError(
            fmt::format("declared body length {0} is larger than the limit of {1}", declared, kMaxBodyLength),
            lengthAt);
    // A 100-byte block may declare at most 25500 bytes. The negative case is already gone, so the
    // cast to unsigned keeps the value.
    if (static_cast<std::uint64_t>(declared) > static_cast<std::uint64_t>(kMaxRatio) * blockSize)
        throw LevelDecodeError(
            fmt::format("declared body length {0} is more than {1} times the {2}-byte LZ4 block", declared,
                        kMaxRatio, blockSize),
            lengthAt);
    if (blockSize > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw LevelDecodeError(fmt::format("LZ4 block of {0} bytes is too large", blockSize), blockAt);

    body.resize(static_cast<std::size_t>(declared));
    // data() of an empty vector may be null, so a declared length of 0 gives LZ4 the address of
    // this byte, with a capacity of 0.
    char empty = 0;
    char* out = body.empty() ? &empty : reinterpret_cast<char*>(body.data());
    int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(data.data() + blockAt), out,
                                       static_cast<int>(blockSize), static_cast<int>(declared));
    // LZ4 returns a negative number for a malformed block and a smaller count for one that ends
    // early, so one comparison catches both. Clearing body keeps partial output from the caller.
    if (produced != declared)
    {
        body.clear();
        throw LevelDecodeError(
            fmt::format("LZ4 block does not decompress to the declared {0} bytes", declared), blockAt);
    }
    return true;
}
