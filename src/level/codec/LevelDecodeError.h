#pragma once
// A level pack that cannot be decoded: what is wrong and at which byte.
#include <cstddef>
#include <stdexcept>
#include <string>

class LevelDecodeError : public std::runtime_error
{
public:
    // inBody: the offset counts in the decompressed body, not in the file.
    LevelDecodeError(std::string message, std::size_t offset, bool inBody = false);

    const std::string& Message() const { return message_; }
    std::size_t Offset() const { return offset_; }
    bool InBody() const { return inBody_; }

private:
    std::string message_;
    std::size_t offset_;
    bool inBody_;
};
