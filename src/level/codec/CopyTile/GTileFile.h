#pragma once
// A ground tile of the old JSON levels; the record carries everything itself.
#include "level/codec/CopyTile/ISOTileFile.h"

namespace CopyTile
{
class GTileFile : public ISOTileFile
{
};
} // namespace CopyTile
