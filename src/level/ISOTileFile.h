#pragma once
// A tile of a level pack; only GTileFile and STileFile exist.
#include <cstdint>

class ISOTileFile
{
public:
    virtual ~ISOTileFile() = default;

    std::int32_t num = 0; // colour number the player picks to paint the tile

protected:
    ISOTileFile() = default;
    ISOTileFile(const ISOTileFile&) = default;
    ISOTileFile& operator=(const ISOTileFile&) = default;
};
