#pragma once
// Writes msgpack in the exact forms level packs use: shortest integers and headers, float 32,
// nil for anything absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MsgPackWriter
{
public:
    void WriteNil() { bytes_.push_back(0xC0); }
    // Records always take the one-byte header, whatever their size.
    void WriteRecordHeader(std::uint8_t count) { bytes_.push_back(static_cast<std::uint8_t>(0x90 | count)); }
    void WriteArrayHeader(std::size_t count);
    void WriteMapHeader(std::size_t count);
    void WriteInt32(std::int32_t value);
    void WriteSingle(float value);
    void WriteString(std::string_view text);
    void WriteString(const std::string& text) { WriteString(std::string_view(text)); }
    void WriteString(const std::optional<std::string>& text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void WriteHeader(std::size_t count, std::uint8_t fixBase, std::uint8_t code16, std::uint8_t code32);
    void WriteBigEndian(std::uint64_t value, int byteCount);

    std::vector<std::uint8_t> bytes_;
};
