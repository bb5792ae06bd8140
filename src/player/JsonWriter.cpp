#include "player/JsonWriter.h"

#include <fmt/format.h>

#include <cmath>

namespace
{
// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not valid.
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    unsigned char second = byte(i + 1);
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}
} // namespace

void JsonWriter::BeforeValue()
{
    if (needComma_)
        out_.push_back(',');
    needComma_ = true;
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    out_.push_back('{');
    needComma_ = false;
}

void JsonWriter::EndObject()
{
    out_.push_back('}');
    needComma_ = true;
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    out_.push_back('[');
    needComma_ = false;
}

void JsonWriter::EndArray()
{
    out_.push_back(']');
    needComma_ = true;
}

void JsonWriter::Key(std::string_view name)
{
    if (needComma_)
        out_.push_back(',');
    AppendEscaped(name);
    out_.push_back(':');
    needComma_ = false;
}

void JsonWriter::String(std::string_view text)
{
    BeforeValue();
    AppendEscaped(text);
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    out_.append(value ? "true" : "false");
}

void JsonWriter::Int(int64_t value)
{
    BeforeValue();
    fmt::format_to(std::back_inserter(out_), "{}", value);
}

void JsonWriter::Double(double value)
{
    BeforeValue();
    if (!std::isfinite(value))
        value = 0;
    fmt::format_to(std::back_inserter(out_), "{}", value);
}

void JsonWriter::Null()
{
    BeforeValue();
    out_.append("null");
}

void JsonWriter::AppendEscaped(std::string_view text)
{
    out_.push_back('"');
    size_t plainStart = 0;
    auto flush = [&](size_t upTo) { out_.append(text.data() + plainStart, upTo - plainStart); };
    for (size_t i = 0; i < text.size();)
    {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80)
        {
            ++i;
            continue;
        }
        if (c >= 0x80)
        {
            if (size_t length = Utf8SequenceLength(text, i))
            {
                i += length;
                continue;
            }
            flush(i);
            out_.append("\xEF\xBF\xBD");
            plainStart = ++i;
            continue;
        }
        flush(i);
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
    flush(text.size());
    out_.push_back('"');
}
