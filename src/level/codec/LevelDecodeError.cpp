/*
 * Builds the text of what() from the message and offset, and also keeps the parts, so a caller can
 * add context and throw again.
 */
#include "level/codec/LevelDecodeError.h"

#include <fmt/core.h>

namespace
{
std::string Describe(const std::string& message, std::size_t offset, bool inBody)
{
    return inBody ? fmt::format("{0} (at byte {1} of the decompressed body)", message, offset)
                  : fmt::format("{0} (at byte {1})", message, offset);
}
} // namespace

// The base is initialised before the members, so Describe reads the message before it is moved
// away.
LevelDecodeError::LevelDecodeError(std::string message, std::size_t offset, bool inBody)
    : std::runtime_error(Describe(message, offset, inBody)), message_(std::move(message)), offset_(offset),
      inBody_(inBody)
{
}
