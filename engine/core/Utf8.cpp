/*
 * Checks, locates and mends malformed UTF-8. Utf8SequenceLength judges one sequence, and the other
 * functions step through the text by the length it returns, treating 0 as an error.
 */
#include "engine/core/Utf8.h"

size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 get 0 because they could only begin overlong two-byte forms.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    unsigned char second = byte(i + 1);
    // The second byte exposes what the lead alone cannot: E0 80 is overlong, ED A0 begins a
    // surrogate, and F4 90 lies past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        // ASCII runs are the common case.
        if (static_cast<unsigned char>(text[i]) < 0x80)
        {
            ++i;
            continue;
        }
        size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

size_t FirstInvalidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string RepairedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
        {
            out += "\xEF\xBF\xBD";
            // Moving one byte retries at the next: E2 82 41 becomes two replacement characters,
            // then "A".
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}
