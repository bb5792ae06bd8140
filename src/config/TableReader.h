#pragma once
// A cursor over the bytes of a table file. Reads stop at the current bound (the end of the file
// or of the enclosing row); a value that runs past it throws TableReadError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class TableReader
{
public:
    // `source` names the file in error messages.
    TableReader(std::span<const uint8_t> bytes, std::string source);

    size_t Position() const { return pos_; }
    size_t Bound() const { return bound_; }
    size_t Remaining() const { return bound_ - pos_; }
    const std::string& Source() const { return source_; }

    // Moves the position; both values are clamped to the data.
    void Seek(size_t position);
    void SetBound(size_t bound);
    // The bytes from the position to the end of the data, whatever the bound.
    std::span<const uint8_t> Rest() const;

    int32_t ReadInt32();
    float ReadFloat();
    std::string ReadText();

    // Header reads answer false instead of throwing; the position is then unchanged.
    bool TryReadInt32(int32_t& value);
    bool TryReadText(std::string& value);

private:
    void Need(size_t count, const char* what) const;

    std::span<const uint8_t> bytes_;
    std::string source_;
    size_t pos_ = 0;
    size_t bound_ = 0;
};
