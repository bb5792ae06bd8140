/*
 * Reads little-endian values from a byte span, keeping position <= bound <= data size so that
 * Remaining() cannot wrap around. Seek and SetBound clamp to hold that order, and each read checks
 * the remaining bytes before it moves the position. The throwing reads serve the body and the Try
 * reads the header.
 */
#include "config/TableReader.h"

#include "config/TableError.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cstring>

TableReadError::TableReadError(const std::string& source, size_t offset, const std::string& problem)
    : TableError(fmt::format("{0}: {1} at byte {2}", source, problem, offset)), offset_(offset)
{
}

// Only a view of the bytes is kept, so the caller's buffer must outlive the reader.
TableReader::TableReader(std::span<const uint8_t> bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)), bound_(bytes.size())
{
}

void TableReader::Seek(size_t position)
{
    pos_ = std::min(position, bound_);
}

void TableReader::SetBound(size_t bound)
{
    // The bound can neither fall behind the position nor pass the end of the data.
    bound_ = std::clamp(bound, pos_, bytes_.size());
}

std::span<const uint8_t> TableReader::Rest() const
{
    return bytes_.subspan(pos_);
}

void TableReader::Need(size_t count, const char* what) const
{
    if (count > Remaining())
        throw TableReadError(
            source_, pos_,
            fmt::format("{0} of {1} bytes runs past its bound (byte {2})", what, count, bound_));
}

int32_t TableReader::ReadInt32()
{
    Need(4, "an int32");
    uint32_t raw = 0;
    // The lowest byte comes first, whatever the machine: 04 00 0A 00 reads as 0x000A0004.
    for (size_t i = 0; i < 4; ++i)
        raw |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(raw);
}

float TableReader::ReadFloat()
{
    // ReadInt32 checks again, but this check makes the error speak of a float.
    Need(4, "a float");
    return std::bit_cast<float>(static_cast<uint32_t>(ReadInt32()));
}

std::string TableReader::ReadText()
{
    const size_t at = pos_;
    const int32_t length = ReadInt32();
    if (length < 0)
    {
        // Steps back over the length, so the position agrees with the offset in the error.
        pos_ = at;
        throw TableReadError(source_, at, fmt::format("a text with the negative length {0}", length));
    }
    if (static_cast<size_t>(length) > Remaining())
    {
        pos_ = at;
        throw TableReadError(
            source_, at, fmt::format("a text of {0} bytes runs past its bound (byte {1})", length, bound_));
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(length));
    pos_ += static_cast<size_t>(length);
    return text;
}

bool TableReader::TryReadInt32(int32_t& value)
{
    if (Remaining() < 4)
        return false;
    value = ReadInt32();
    return true;
}

bool TableReader::TryReadText(std::string& value)
{
    if (Remaining() < 4)
        return false;
    // Kept so that a bad length can be undone; `value` is assigned only once the length has
    // passed.
    const size_t at = pos_;
    const int32_t length = ReadInt32();
    if (length < 0 || static_cast<size_t>(length) > Remaining())
    {
        pos_ = at;
        return false;
    }
    value.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(length));
    pos_ += static_cast<size_t>(length);
    return true;
}
