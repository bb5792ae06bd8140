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

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void String(std::string_view text);
    void Bool(bool value);
    void Int(int64_t value);
    // Non-finite values have no JSON form and are written as 0.
    void Double(double value);
    void Null();

private:
    void BeforeValue();
    void AppendEscaped(std::string_view text);

    std::string& out_;
    bool needComma_ = false;
};
