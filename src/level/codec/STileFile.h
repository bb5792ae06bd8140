#pragma once
// A raised scene tile: a colour number and the three-character template name.
#include "level/codec/ISOTileFile.h"

#include <optional>
#include <string>

class STileFile : public ISOTileFile
{
public:
    STileFile() = default;
    STileFile(std::int32_t _num, std::optional<std::string> _type) : type(std::move(_type)) { num = _num; }

    std::optional<std::string> type; // x extent, unread character, y extent
};
