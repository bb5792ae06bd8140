#pragma once
// A ground tile: a colour number and the sprite that shows it painted.
#include "level/codec/ISOTileFile.h"

#include <optional>
#include <string>

class GTileFile : public ISOTileFile
{
public:
    GTileFile() = default;
    GTileFile(std::int32_t _num, std::optional<std::string> _colorName) : colorName(std::move(_colorName))
    {
        num = _num;
    }

    std::optional<std::string> colorName; // absent or empty: no colour sprite
};
