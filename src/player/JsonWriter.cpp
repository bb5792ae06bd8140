/*
 * Appends numbers, null and texts that need escaping to the caller's output, with BeforeValue
 * settling the comma first. Escaping copies in runs: bytes are only stepped over until one has to
 * change, and then the run before it and its replacement go out together.
 */
#include "player/JsonWriter.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace
{
// Bytes that cannot be copied as they are: quotes, backslashes, controls and non-ASCII.
constexpr std::array<bool, 256> kNeedsCare = []
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    return table;
}();
} // namespace

void JsonWriter::Int(int64_t value)
{
    BeforeValue();
    // The longest int64, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void JsonWriter::Double(double value)
{
    BeforeValue();
    if (!std::isfinite(value))
        value = 0;
    // The default format gives the shortest digits that read back as the same double.
    fmt::format_to(std::back_inserter(out_), "{}", value);
}

void JsonWriter::Null()
{
    BeforeValue();
    out_.append("null");
}

void JsonWriter::AppendEscapedSlow(std::string_view text)
{
    out_.push_back('"');
    const char* data = text.data();
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size();)
    {
        auto c = static_cast<unsigned char>(data[i]);
        if (!kNeedsCare[c])
        {
            ++i;
            continue;
        }
        if (c >= 0x80)
        {
            // A valid sequence stays part of the current run. An invalid byte ends it and is
            // replaced on its own, so the bytes FF FE become two replacement characters.
            if (size_t length = Utf8SequenceLength(text, i))
            {
                i += length;
                continue;
            }
            out_.append(data + plainStart, i - plainStart);
            out_.append("\xEF\xBF\xBD");
            plainStart = ++i;
            continue;
        }
        out_.append(data + plainStart, i - plainStart);
        switch (c)
        {
        case '"':
            out_.append("\\\"");
            break;
        case '\\':
            out_.append("\\\\");
            break;
        case '\n':
            out_.append("\\n");
            break;
        case '\r':
            out_.append("\\r");
            break;
        case '\t':
            out_.append("\\t");
            break;
        default:
            fmt::format_to(std::back_inserter(out_), "\\u{:04x}", static_cast<unsigned>(c));
        }
        plainStart = ++i;
    }
    out_.append(data + plainStart, text.size() - plainStart);
    out_.push_back('"');
}
