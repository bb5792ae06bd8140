#pragma once
// A decoration sprite of the old JSON levels, the same fields as today's.
#include <cstdint>
#include <optional>
#include <string>

namespace CopyTile
{
class ISOSceneFile
{
public:
    std::optional<std::string> name;
    float x = 0.0f;
    float y = 0.0f;
    std::optional<std::string> linkTile;
    float s = 1.0f;
    std::int32_t o = 0;
};
} // namespace CopyTile
