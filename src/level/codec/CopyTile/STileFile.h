#pragma once
// A scene tile of the old JSON levels; the record carries everything itself.
#include "level/codec/CopyTile/ISOTileFile.h"

namespace CopyTile
{
class STileFile : public ISOTileFile
{
};
} // namespace CopyTile
