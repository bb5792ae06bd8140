/*
 * Appends msgpack values to one growing byte buffer, each as a code byte followed by its payload
 * in big-endian order. Headers, integers and strings first pick the narrowest form from the
 * value's range, then hand the payload to a shared byte writer. Output is purely sequential, so a
 * caller writes a header and then exactly as many elements as it announced.
 */
#include "level/codec/MsgPackWriter.h"

#include <bit>

// Emits the lowest byteCount bytes, highest first: 300 in two bytes gives 01 2C.
void MsgPackWriter::WriteBigEndian(std::uint64_t value, int byteCount)
{
    for (int i = byteCount - 1; i >= 0; --i)
        bytes_.push_back(static_cast<std::uint8_t>(value >> (i * 8)));
}

// Up to 15 the count sits in the low four bits of fixBase, which must be clear there: 15 elements
// give 0x9F for an array, 16 give DC 00 10.
void MsgPackWriter::WriteHeader(std::size_t count, std::uint8_t fixBase, std::uint8_t code16,
                                std::uint8_t code32)
{
    if (count <= 15)
    {
        bytes_.push_back(static_cast<std::uint8_t>(fixBase | count));
    }
    else if (count <= 0xFFFF)
    {
        bytes_.push_back(code16);
        WriteBigEndian(count, 2);
    }
    else
    {
        bytes_.push_back(code32);
        WriteBigEndian(count, 4);
    }
}

void MsgPackWriter::WriteArrayHeader(std::size_t count)
{
    WriteHeader(count, 0x90, 0xDC, 0xDD);
}

void MsgPackWriter::WriteMapHeader(std::size_t count)
{
    WriteHeader(count, 0x80, 0xDE, 0xDF);
}

void MsgPackWriter::WriteInt32(std::int32_t value)
{
    if (value >= 0)
    {
        if (value <= 0x7F)
        {
            bytes_.push_back(static_cast<std::uint8_t>(value));
        }
        else if (value <= 0xFF)
        {
            bytes_.push_back(0xCC);
            WriteBigEndian(static_cast<std::uint64_t>(value), 1);
        }
        else if (value <= 0xFFFF)
        {
            bytes_.push_back(0xCD);
            WriteBigEndian(static_cast<std::uint64_t>(value), 2);
        }
        else
        {
            bytes_.push_back(0xCE);
            WriteBigEndian(static_cast<std::uint64_t>(value), 4);
        }
        return;
    }
    // Two's complement makes the low bytes right at every width: -5 becomes 0xFFFFFFFB, whose last
    // byte 0xFB is already the one-byte form.
    auto raw = static_cast<std::uint32_t>(value);
    if (value >= -32)
    {
        bytes_.push_back(static_cast<std::uint8_t>(raw));
    }
    else if (value >= -128)
    {
        bytes_.push_back(0xD0);
        WriteBigEndian(raw, 1);
    }
    else if (value >= -32768)
    {
        bytes_.push_back(0xD1);
        WriteBigEndian(raw, 2);
    }
    else
    {
        bytes_.push_back(0xD2);
        WriteBigEndian(raw, 4);
    }
}

void MsgPackWriter::WriteSingle(float value)
{
    bytes_.push_back(0xCA);
    WriteBigEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void MsgPackWriter::WriteString(std::string_view text)
{
    std::size_t length = text.size();
    // Five bits of the code byte hold the length, so 31 is the longest one-byte header. Lengths
    // count bytes, not characters.
    if (length < 32)
    {
        bytes_.push_back(static_cast<std::uint8_t>(0xA0 | length));
    }
    else if (length < 0x100)
    {
        bytes_.push_back(0xD9);
        WriteBigEndian(length, 1);
    }
    else if (length < 0x10000)
    {
        bytes_.push_back(0xDA);
        WriteBigEndian(length, 2);
    }
    else
    {
        bytes_.push_back(0xDB);
        WriteBigEndian(length, 4);
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void MsgPackWriter::WriteString(const std::optional<std::string>& text)
{
    // Empty text writes 0xA0 and absent text 0xC0, so a reader can tell them apart.
    if (text)
        WriteString(std::string_view(*text));
    else
        WriteNil();
}
