#pragma once
// Appends compact JSON to a text in one pass, so that saving a large level history costs no
// document tree. Invalid UTF-8 in texts is written as U+FFFD so the output always parses back.
#include <cstdint>
#include <string>
#include <string_view>

class JsonWriter
{
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject()
    {
        BeforeValue();
        out_.push_back('{');
        needComma_ = false;
    }
    void EndObject()
    {
        out_.push_back('}');
        needComma_ = true;
    }
    void BeginArray()
    {
        BeforeValue();
        out_.push_back('[');
        needComma_ = false;
    }
    void EndArray()
    {
        out_.push_back(']');
        needComma_ = true;
    }
    void Key(std::string_view name)
    {
        if (needComma_)
            out_.push_back(',');
        AppendEscaped(name);
        out_.push_back(':');
        needComma_ = false;
    }

    void String(std::string_view text)
    {
        BeforeValue();
        AppendEscaped(text);
    }
    void Bool(bool value)
    {
        BeforeValue();
        out_.append(value ? "true" : "false");
    }
    void Int(int64_t value);
    // Non-finite values have no JSON form and are written as 0.
    void Double(double value);
    void Null();
    // A value whose JSON text `append` adds to the output itself, for hot loops over data
    // already known to need no escaping.
    template <typename F>
    void RawValue(F&& append)
    {
        BeforeValue();
        append(out_);
    }

    // Whether `c` (or all of `text`) can be written between quotes as it is.
    static bool IsPlain(char c)
    {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    }
    static bool IsPlain(std::string_view text)
    {
        for (char c : text)
            if (!IsPlain(c))
                return false;
        return true;
    }

private:
    void BeforeValue()
    {
        if (needComma_)
            out_.push_back(',');
        needComma_ = true;
    }
    // Most texts are short plain ASCII: copied in one piece.
    void AppendEscaped(std::string_view text)
    {
        if (!IsPlain(text))
            return AppendEscapedSlow(text);
        out_.push_back('"');
        out_.append(text);
        out_.push_back('"');
    }
    void AppendEscapedSlow(std::string_view text);

    std::string& out_;
    bool needComma_ = false;
};
