#pragma once
// A strict JSON pull reader over a text, so that the records are filled straight from the
// stored text without building a document first. Malformed input, bytes that are not UTF-8
// included, throws JsonReadError with the line and column; nesting is limited so hostile input
// cannot exhaust the stack.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class JsonReader
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
    };
    struct Number
    {
        bool integer = false;
        // Set for integers that fit; `value` always holds the number as a double.
        bool fitsInt64 = false;
        int64_t integerValue = 0;
        double value = 0;
    };

    explicit JsonReader(std::string_view text) : text_(text) {}

    // The kind of the next value.
    Kind Peek();

    void BeginObject();
    // Reads the next member's name; false (and the object consumed) at its end.
    bool NextMember(std::string& name);
    void BeginArray();
    // True when another element follows; false (and the array consumed) at its end.
    bool NextElement();

    void ReadNull();
    bool ReadBool();
    Number ReadNumber();
    void ReadString(std::string& out);
    // Skips one value of any kind.
    void Skip();
    // Only white space may follow the top-level value.
    void End();

    [[noreturn]] void Fail(std::string_view what) const;

private:
    void SkipSpace();
    char Next();
    void Expect(std::string_view word);
    void Enter();
    void AppendCodePoint(std::string& out, uint32_t cp);
    uint32_t ReadHex4();

    std::string_view text_;
    size_t pos_ = 0;
    // Per open container: whether a member or element was read already.
    std::vector<char> started_;
};
