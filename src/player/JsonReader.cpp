/*
 * Pulls JSON values one at a time from a text view, whose characters must outlive the reader. A
 * caller picks the read that matches Peek, and after opening a container loops on NextMember or
 * NextElement, reading or skipping exactly one value per round. The cursor and a stack with one
 * flag per open container are the whole state, and the flag tells whether a comma is due. Syntax
 * failures go through Fail, which throws and leaves the cursor in the middle of the text.
 */
#include "player/JsonReader.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <charconv>

namespace
{
// Counts containers open at the same time: the 257th level is refused, while siblings do not add
// up because closing one pops its flag.
constexpr size_t kMaxDepth = 256;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// Line and column are counted from the start only when something fails, so normal reading pays
// nothing for them. Columns count bytes, and a character already taken by Next() is behind the
// cursor: for the text "x", a failed BeginObject reports column 2.
void JsonReader::Fail(std::string_view what) const
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i)
    {
        if (text_[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    throw JsonReadError(fmt::format("syntax error at line {0}, column {1}: {2}", line, column, what));
}

void JsonReader::SkipSpace()
{
    while (pos_ < text_.size() && IsSpace(text_[pos_]))
        ++pos_;
}

char JsonReader::Next()
{
    if (pos_ >= text_.size())
        Fail("unexpected end of text");
    return text_[pos_++];
}

void JsonReader::Expect(std::string_view word)
{
    // substr clips at the end of the text, so a cut-off "tru" compares unequal instead of being
    // read past its end.
    if (text_.substr(pos_, word.size()) != word)
        Fail(fmt::format("expected '{0}'", word));
    pos_ += word.size();
}

// Judges by the first character and consumes only white space, so it can be called repeatedly. A
// value such as "nope" counts as Null here and fails in ReadNull.
JsonReader::Kind JsonReader::Peek()
{
    SkipSpace();
    if (pos_ >= text_.size())
        Fail("unexpected end of text");
    char c = text_[pos_];
    switch (c)
    {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Bool;
    case 'n':
        return Kind::Null;
    default:
        if (c == '-' || IsDigit(c))
            return Kind::Number;
        Fail(fmt::format("unexpected character '{0}'", c));
    }
}

void JsonReader::Enter()
{
    if (started_.size() >= kMaxDepth)
        Fail("nesting too deep");
    started_.push_back(0);
}

void JsonReader::BeginObject()
{
    SkipSpace();
    if (Next() != '{')
        Fail("expected an object");
    Enter();
}

// Must be called with an object as the innermost open container, since it uses the top flag
// unchecked. The value of the previous member has to be consumed first.
bool JsonReader::NextMember(std::string& name)
{
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}')
    {
        ++pos_;
        started_.pop_back();
        return false;
    }
    // A comma is required after the first member only. "{,}" fails because a name is expected, and
    // {"a":1,} fails because the comma must be followed by a quote.
    if (started_.back())
    {
        if (Next() != ',')
            Fail("expected ',' or '}'");
        SkipSpace();
    }
    started_.back() = 1;
    if (pos_ >= text_.size() || text_[pos_] != '"')
        Fail("expected a member name");
    ReadString(name);
    SkipSpace();
    if (Next() != ':')
        Fail("expected ':'");
    return true;
}

void JsonReader::BeginArray()
{
    SkipSpace();
    if (Next() != '[')
        Fail("expected an array");
    Enter();
}

bool JsonReader::NextElement()
{
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']')
    {
        ++pos_;
        started_.pop_back();
        return false;
    }
    // For "[1,]" this takes the comma and returns true; the closing bracket then fails in the read
    // of the promised element.
    if (started_.back() && Next() != ',')
        Fail("expected ',' or ']'");
    started_.back() = 1;
    return true;
}

void JsonReader::ReadNull()
{
    SkipSpace();
    Expect("null");
}

bool JsonReader::ReadBool()
{
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == 't')
    {
        Expect("true");
        return true;
    }
    Expect("false");
    return false;
}

// The JSON grammar is checked by hand before converting, because from_chars also accepts forms
// that JSON forbids, such as "01" or "inf".
JsonReader::Number JsonReader::ReadNumber()
{
    SkipSpace();
    size_t start = pos_;
    auto digits = [&]
    {
        size_t first = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
        return pos_ - first;
    };
    if (pos_ < text_.size() && text_[pos_] == '-')
        ++pos_;
    // Taken after the sign, so that "-0" passes and "-01" is refused like "01".
    size_t intStart = pos_;
    if (digits() == 0 || (text_[intStart] == '0' && pos_ - intStart > 1))
        Fail("invalid number");
    Number n;
    n.integer = true;
    if (pos_ < text_.size() && text_[pos_] == '.')
    {
        ++pos_;
        n.integer = false;
        if (digits() == 0)
            Fail("invalid number");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E'))
    {
        ++pos_;
        n.integer = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
            ++pos_;
        if (digits() == 0)
            Fail("invalid number");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // Only digits without a fraction or exponent count as an integer: "2.0" and "1e3" do not. One
    // too large for int64 leaves fitsInt64 false and is still available as a double.
    if (n.integer)
    {
        auto [end, ec] = std::from_chars(first, last, n.integerValue);
        n.fitsInt64 = ec == std::errc{} && end == last;
    }
    auto [end, ec] = std::from_chars(first, last, n.value);
    // A number like 1e400 is refused here rather than turned into infinity.
    if (ec == std::errc::result_out_of_range)
        Fail("number out of range");
    if (ec != std::errc{})
        Fail("invalid number");
    // Taking the double from the integer makes "-0" a plain 0 instead of negative zero.
    if (n.fitsInt64)
        n.value = static_cast<double>(n.integerValue);
    return n;
}

uint32_t JsonReader::ReadHex4()
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        char c = Next();
        value <<= 4;
        if (IsDigit(c))
            value |= uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= uint32_t(c - 'A' + 10);
        else
            Fail("invalid \\u escape");
    }
    return value;
}

// The lead byte holds the top bits and each later byte six more: U+20AC becomes E2 82 AC.
// Surrogates are not checked here, so the caller must have replaced them.
void JsonReader::AppendCodePoint(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
        out.push_back(char(cp));
    else if (cp < 0x800)
    {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

void JsonReader::ReadString(std::string& out)
{
    SkipSpace();
    if (Next() != '"')
        Fail("expected a string");
    out.clear();
    for (;;)
    {
        size_t plain = pos_;
        // A run ends at a quote, a backslash, a control character or the end of the text, and is
        // then copied in one piece. At the end of the text, the Next() below reports the unclosed
        // string.
        while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\' &&
               static_cast<unsigned char>(text_[pos_]) >= 0x20)
        {
            // The writer only ever writes UTF-8: other bytes are damage, and a text read with
            // them would not be written back the same.
            size_t length = Utf8SequenceLength(text_, pos_);
            if (length == 0)
                Fail("invalid UTF-8 in string");
            pos_ += length;
        }
        out.append(text_.data() + plain, pos_ - plain);
        char c = Next();
        if (c == '"')
            return;
        if (c != '\\')
            Fail("control character in string");
        switch (char e = Next())
        {
        case '"':
        case '\\':
        case '/':
            out.push_back(e);
            break;
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'u':
        {
            uint32_t cp = ReadHex4();
            // A high surrogate followed by another escape may be half of a pair: D83D and DE00
            // give 0x10000 + 0xF400 + 0x200 = U+1F600.
            if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(pos_, 2) == "\\u")
            {
                size_t back = pos_;
                pos_ += 2;
                uint32_t low = ReadHex4();
                if (low >= 0xDC00 && low < 0xE000)
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                else
                    pos_ = back;
            }
            // A lone surrogate has no UTF-8 form.
            AppendCodePoint(out, cp >= 0xD800 && cp < 0xE000 ? 0xFFFD : cp);
            break;
        }
        default:
            Fail("invalid escape in string");
        }
    }
}

// Works with its own stack instead of recursion, and reads what it passes over, so malformed text
// inside a skipped value still fails. It returns once the containers it opened are closed, leaving
// the caller's own container open.
void JsonReader::Skip()
{
    std::string scratch;
    // The containers this call opened: 'o' objects, 'a' arrays.
    std::vector<char> open;
    for (;;)
    {
        switch (Peek())
        {
        case Kind::Null:
            ReadNull();
            break;
        case Kind::Bool:
            ReadBool();
            break;
        case Kind::Number:
            ReadNumber();
            break;
        case Kind::String:
            ReadString(scratch);
            break;
        case Kind::Array:
            BeginArray();
            open.push_back('a');
            break;
        case Kind::Object:
            BeginObject();
            open.push_back('o');
            break;
        }
        // Step to the next value inside, closing the containers that end here.
        for (;;)
        {
            if (open.empty())
                return;
            if (open.back() == 'o' ? NextMember(scratch) : NextElement())
                break;
            open.pop_back();
        }
    }
}

// Without this call, text behind a complete value would go unnoticed.
void JsonReader::End()
{
    SkipSpace();
    if (pos_ != text_.size())
        Fail("unexpected text after the value");
}
