#pragma once
// The file image of a pack body: the body itself when short, else an 11-byte ext header
// (type 99, the body length) followed by the body as one LZ4 block.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class Lz4Envelope
{
public:
    static constexpr std::size_t kMinWrappedBody = 64;
    static constexpr std::int8_t kExtType = 99;
    static constexpr std::size_t kHeaderSize = 11;
    // No pack comes near this; a larger declared length means a corrupt file.
    static constexpr std::int64_t kMaxBodyLength = 64 * 1024 * 1024;
    // The best LZ4 ratio: a declared length above 255 times the block cannot be honest.
    static constexpr std::int64_t kMaxRatio = 255;

    // Throws std::length_error for a body above kMaxBodyLength, which no reader would accept.
    static std::vector<std::uint8_t> Wrap(std::span<const std::uint8_t> body);

    // When data is an envelope, fills body with the decompressed bytes and returns true; when it
    // is not, returns false and the body is data itself. Throws LevelDecodeError for a bad one.
    static bool Unwrap(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& body);
};
