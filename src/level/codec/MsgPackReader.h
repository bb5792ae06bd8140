#pragma once
// A strict cursor over msgpack bytes: each read accepts exactly the forms a level pack may hold
// and throws LevelDecodeError, with the offset of the offending byte, for anything else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class MsgPackReader
{
public:
    // inBody marks errors as offsets into a decompressed body.
    explicit MsgPackReader(std::span<const std::uint8_t> data, bool inBody = false)
        : data_(data), inBody_(inBody)
    {
    }

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }

    // Consumes a nil when one is next.
    bool TryReadNil()
    {
        if (pos_ < data_.size() && data_[pos_] == 0xC0)
        {
            ++pos_;
            return true;
        }
        return false;
    }
    // The one-byte forms are read inline: they are nearly every header and number of a pack.
    std::uint32_t ReadArrayHeader()
    {
        if (pos_ < data_.size() && (data_[pos_] & 0xF0) == 0x90)
            return data_[pos_++] & 0x0F;
        return ReadLongArrayHeader();
    }
    std::uint32_t ReadMapHeader()
    {
        if (pos_ < data_.size() && (data_[pos_] & 0xF0) == 0x80)
            return data_[pos_++] & 0x0F;
        return ReadLongMapHeader();
    }
    // Every fixint, int 8/16/32 and uint 8/16/32 that fits; 64-bit forms are refused.
    std::int32_t ReadInt32()
    {
        if (pos_ < data_.size() && data_[pos_] <= 0x7F)
            return data_[pos_++];
        return ReadLongInt32();
    }
    // Every integer form, 64-bit included.
    std::int64_t ReadInt64();
    // float 32 or any integer form.
    float ReadSingle();
    // Any str form; nil is absent.
    std::optional<std::string> ReadString()
    {
        std::optional<std::string> text;
        ReadStringInto(text);
        return text;
    }
    // The same, into a field, so that the text is copied once.
    void ReadStringInto(std::optional<std::string>& text)
    {
        std::string_view fixed;
        if (TakeFixStr(fixed))
            text.emplace(fixed);
        else
            ReadLongString(text);
    }
    // A text map key: nil is refused. The view points into the input.
    std::string_view ReadMapKey()
    {
        std::string_view key;
        return TakeFixStr(key) ? key : ReadLongMapKey();
    }
    // An ext header when one is next: its type and declared length.
    bool TryReadExtHeader(std::int8_t& type, std::uint32_t& length);
    // Skips one whole value of any type, nested values included.
    void Skip();

    [[noreturn]] void Fail(const std::string& message, std::size_t offset) const;

private:
    // Takes a fixstr that the input holds whole; anything else is left to the long forms, which
    // read it or say what is wrong.
    bool TakeFixStr(std::string_view& text)
    {
        if (pos_ >= data_.size() || (data_[pos_] & 0xE0) != 0xA0)
            return false;
        std::size_t length = data_[pos_] & 0x1F;
        if (length >= Remaining())
            return false;
        text = {reinterpret_cast<const char*>(data_.data()) + pos_ + 1, length};
        pos_ += 1 + length;
        return true;
    }
    std::uint32_t ReadLongArrayHeader();
    std::uint32_t ReadLongMapHeader();
    std::int32_t ReadLongInt32();
    void ReadLongString(std::optional<std::string>& text);
    std::string_view ReadLongMapKey();
    std::string_view ReadStringView(std::uint8_t code, std::size_t codeOffset);
    std::uint8_t Peek(std::string_view expected) const;
    const std::uint8_t* Take(std::size_t count, std::size_t codeOffset);
    std::uint64_t ReadBigEndian(std::size_t count, std::size_t codeOffset);
    std::uint32_t ReadStringLength(std::uint8_t code, std::size_t codeOffset);
    [[noreturn]] void FailCode(std::uint8_t code, std::string_view expected) const;

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool inBody_;
};
