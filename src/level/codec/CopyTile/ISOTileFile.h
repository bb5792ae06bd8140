#pragma once
// A tile of the old JSON levels: one record for ground and scene tiles alike.
#include <cstdint>
#include <optional>
#include <string>

namespace CopyTile
{
class ISOTileFile
{
public:
    virtual ~ISOTileFile() = default;

    std::int32_t num = 0;
    std::optional<std::string> type;      // scene-tile template name
    std::optional<std::string> pos;       // the cell again; the cell key already says it
    std::optional<std::string> colorName; // ground colour sprite
};
} // namespace CopyTile
