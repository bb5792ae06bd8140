/*
 * Reads msgpack values one after another from a byte buffer, throwing LevelDecodeError when a
 * value does not fit. The typed reads peek at the code byte, refuse codes they do not accept, then
 * step past it and fetch the payload through Take, which checks bounds and advances the shared
 * position. Methods save the offset of the code byte first, so that an error in the payload points
 * at the start of the value. Map keys are returned as views into the input, which must outlive
 * them.
 */
#include "level/codec/MsgPackReader.h"

#include "level/codec/LevelDecodeError.h"

#include <fmt/core.h>

#include <bit>
#include <limits>

void MsgPackReader::Fail(const std::string& message, std::size_t offset) const
{
    throw LevelDecodeError(message, offset, inBody_);
}

void MsgPackReader::FailCode(std::uint8_t code, std::string_view expected) const
{
    Fail(fmt::format("unexpected msgpack code 0x{0:02X} where {1} was expected", code, expected), pos_);
}

// Does not advance: the caller moves past the byte once it has accepted the code, so a refused
// code is reported at its own offset.
std::uint8_t MsgPackReader::Peek(std::string_view expected) const
{
    if (pos_ >= data_.size())
        Fail(fmt::format("input ends early where {0} was expected", expected), pos_);
    return data_[pos_];
}

const std::uint8_t* MsgPackReader::Take(std::size_t count, std::size_t codeOffset)
{
    // Comparing with what is left, rather than adding count to the position, keeps a huge count
    // from wrapping around and passing the test.
    if (count > Remaining())
        Fail(fmt::format("a value of {0} bytes runs past the end of the input", count), codeOffset);
    const std::uint8_t* bytes = data_.data() + pos_;
    pos_ += count;
    return bytes;
}

std::uint64_t MsgPackReader::ReadBigEndian(std::size_t count, std::size_t codeOffset)
{
    const std::uint8_t* bytes = Take(count, codeOffset);
    std::uint64_t value = 0;
    // The bytes 01 2C give 1 * 256 + 44 = 300. A count above 8 would push the first bytes out of
    // the result.
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

std::uint32_t MsgPackReader::ReadLongArrayHeader()
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("an array");
    // The short form keeps the count in the low four bits: 0x93 announces three items. Just the
    // header is consumed; reading the items is up to the caller.
    if ((code & 0xF0) == 0x90)
    {
        ++pos_;
        return code & 0x0F;
    }
    if (code != 0xDC && code != 0xDD)
        FailCode(code, "an array");
    ++pos_;
    return static_cast<std::uint32_t>(ReadBigEndian(code == 0xDC ? 2 : 4, at));
}

std::uint32_t MsgPackReader::ReadLongMapHeader()
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("a map");
    // The count is of key and value pairs, so 0x82 is followed by four values.
    if ((code & 0xF0) == 0x80)
    {
        ++pos_;
        return code & 0x0F;
    }
    if (code != 0xDE && code != 0xDF)
        FailCode(code, "a map");
    ++pos_;
    return static_cast<std::uint32_t>(ReadBigEndian(code == 0xDE ? 2 : 4, at));
}

std::int64_t MsgPackReader::ReadInt64()
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("an integer");
    if (code <= 0x7F)
    {
        ++pos_;
        return code;
    }
    if (code >= 0xE0)
    {
        ++pos_;
        // These codes are the value itself in two's complement: 0xFF is -1 and 0xE0 is -32.
        return static_cast<std::int8_t>(code);
    }
    if (code >= 0xCC && code <= 0xCF)
    {
        ++pos_;
        // The four codes in a row stand for widths of 1, 2, 4 and 8 bytes, so the shift turns 0xCE
        // into 4.
        std::uint64_t value = ReadBigEndian(std::size_t{1} << (code - 0xCC), at);
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail("integer out of range", at);
        return static_cast<std::int64_t>(value);
    }
    if (code >= 0xD0 && code <= 0xD3)
    {
        ++pos_;
        std::size_t width = std::size_t{1} << (code - 0xD0);
        std::uint64_t raw = ReadBigEndian(width, at);
        // Sign-extend from the form's width.
        std::uint64_t sign = std::uint64_t{1} << (width * 8 - 1);
        // Flipping the sign bit and subtracting it again extends the sign: for the one-byte 0xFE,
        // 0xFE ^ 0x80 is 0x7E, and 0x7E - 0x80 is -2. The arithmetic is unsigned, so the wrap
        // below zero is well defined.
        return static_cast<std::int64_t>((raw ^ sign) - sign);
    }
    FailCode(code, "an integer");
}

std::int32_t MsgPackReader::ReadLongInt32()
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("a 32-bit integer");
    // The 64-bit forms are refused by code, even when the number would fit. That leaves unsigned
    // 32-bit as the one form that can exceed the range, and explains why no lower bound is tested
    // below.
    if (code == 0xCF || code == 0xD3)
        FailCode(code, "a 32-bit integer");
    std::int64_t value = ReadInt64();
    if (value > std::numeric_limits<std::int32_t>::max())
        Fail("integer out of range", at);
    return static_cast<std::int32_t>(value);
}

float MsgPackReader::ReadSingle()
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("a float");
    if (code == 0xCA)
    {
        ++pos_;
        return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBigEndian(4, at)));
    }
    // Read here and not through ReadInt64, which rejects values above 2^63 - 1 that a float can
    // still represent approximately.
    if (code == 0xCF)
    {
        ++pos_;
        return static_cast<float>(ReadBigEndian(8, at));
    }
    // Whole numbers are accepted for a float, rounded where needed: 16777217 becomes 16777216. The
    // 64-bit float code 0xCB is not in the list and fails.
    bool isInteger = code <= 0x7F || code >= 0xE0 || (code >= 0xCC && code <= 0xD3);
    if (!isInteger)
        FailCode(code, "a float");
    return static_cast<float>(ReadInt64());
}

// Expects a code already known to be a text and a position already past it. The short form holds
// its length in the low five bits, so 0xA5 means 5 and reads nothing more; the default case serves
// 0xDB.
std::uint32_t MsgPackReader::ReadStringLength(std::uint8_t code, std::size_t codeOffset)
{
    if ((code & 0xE0) == 0xA0)
        return code & 0x1F;
    switch (code)
    {
    case 0xD9:
        return static_cast<std::uint32_t>(ReadBigEndian(1, codeOffset));
    case 0xDA:
        return static_cast<std::uint32_t>(ReadBigEndian(2, codeOffset));
    default:
        return static_cast<std::uint32_t>(ReadBigEndian(4, codeOffset));
    }
}

std::string_view MsgPackReader::ReadStringView(std::uint8_t code, std::size_t codeOffset)
{
    if ((code & 0xE0) != 0xA0 && (code < 0xD9 || code > 0xDB))
        FailCode(code, "a text");
    ++pos_;
    std::uint32_t length = ReadStringLength(code, codeOffset);
    const std::uint8_t* bytes = Take(length, codeOffset);
    return {reinterpret_cast<const char*>(bytes), length};
}

void MsgPackReader::ReadLongString(std::optional<std::string>& text)
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("a text");
    // Nil clears the text, while 0xA0 gives a text that is present but empty.
    if (code == 0xC0)
    {
        ++pos_;
        text.reset();
        return;
    }
    text.emplace(ReadStringView(code, at));
}

std::string_view MsgPackReader::ReadLongMapKey()
{
    std::size_t at = pos_;
    std::uint8_t code = Peek("a text");
    if (code == 0xC0)
        Fail("nil map key", pos_);
    return ReadStringView(code, at);
}

// Returns false without moving when the input is empty or the next value is not an ext, so the
// same bytes can still be read as something else. The length excludes the type byte; for 0xD4 to
// 0xD8 it is 1, 2, 4, 8 or 16. A header cut short throws.
bool MsgPackReader::TryReadExtHeader(std::int8_t& type, std::uint32_t& length)
{
    std::size_t at = pos_;
    if (pos_ >= data_.size())
        return false;
    std::uint8_t code = data_[pos_];
    if (code >= 0xD4 && code <= 0xD8)
    {
        ++pos_;
        length = 1u << (code - 0xD4);
    }
    else if (code >= 0xC7 && code <= 0xC9)
    {
        ++pos_;
        length = static_cast<std::uint32_t>(ReadBigEndian(code == 0xC7 ? 1 : code == 0xC8 ? 2 : 4, at));
    }
    else
    {
        return false;
    }
    type = static_cast<std::int8_t>(*Take(1, at));
    return true;
}

void MsgPackReader::Skip()
{
    // Iterative, so that deeply nested input cannot exhaust the stack.
    std::uint64_t pending = 1;
    // pending counts the values still to be passed over, and a container adds its contents to it.
    // For 92 01 A1 61 it goes from 1 to 0, up to 2 for the array, then to 1 after the integer and
    // 0 after the text.
    while (pending > 0)
    {
        --pending;
        std::size_t at = pos_;
        std::uint8_t code = Peek("a value");
        ++pos_;
        // A one-byte integer lowers pending and the remaining bytes by one each, so bypassing the
        // check at the end of the loop cannot hide a shortfall.
        if (code <= 0x7F || code >= 0xE0)
            continue;
        if (code <= 0x8F)
            pending += 2u * (code & 0x0F);
        else if (code <= 0x9F)
            pending += code & 0x0F;
        else if (code <= 0xBF)
            Take(code & 0x1F, at);
        else
        {
            switch (code)
            {
            case 0xC0:
            case 0xC2:
            case 0xC3:
                break;
            case 0xC4:
            case 0xC5:
            case 0xC6:
                Take(ReadBigEndian(std::size_t{1} << (code - 0xC4), at), at);
                break;
            case 0xC7:
            case 0xC8:
            case 0xC9:
                // The extra byte is the ext type, which the length does not count. The sum is
                // 64-bit, so the largest 32-bit length does not wrap to 0.
                Take(ReadBigEndian(std::size_t{1} << (code - 0xC7), at) + 1, at);
                break;
            case 0xCA:
                Take(4, at);
                break;
            case 0xCB:
                Take(8, at);
                break;
            case 0xCC:
            case 0xCD:
            case 0xCE:
            case 0xCF:
                Take(std::size_t{1} << (code - 0xCC), at);
                break;
            case 0xD0:
            case 0xD1:
            case 0xD2:
            case 0xD3:
                Take(std::size_t{1} << (code - 0xD0), at);
                break;
            case 0xD4:
            case 0xD5:
            case 0xD6:
            case 0xD7:
            case 0xD8:
                Take((std::size_t{1} << (code - 0xD4)) + 1, at);
                break;
            case 0xD9:
            case 0xDA:
            case 0xDB:
                Take(ReadStringLength(code, at), at);
                break;
            case 0xDC:
                pending += ReadBigEndian(2, at);
                break;
            case 0xDD:
                pending += ReadBigEndian(4, at);
                break;
            case 0xDE:
                // Each entry is a key and a value, both skipped as ordinary values, so unlike
                // ReadLongMapKey this accepts keys of other types.
                pending += 2 * ReadBigEndian(2, at);
                break;
            case 0xDF:
                pending += 2 * ReadBigEndian(4, at);
                break;
            default:
                Fail(fmt::format("unexpected msgpack code 0x{0:02X}", code), at);
            }
        }
        // Every value takes at least one byte.
        if (pending > Remaining())
            Fail("a container holds more values than the input has bytes", at);
    }
}
