#pragma once
// Cell keys ("3,5") of the grid, as packs, records and replay steps write them.
#include "tileworld/TileMgr.h"

#include <optional>
#include <string_view>

class ISOTileData;

// The cell of a key inside the 8 × 8 grid; none for anything else.
std::optional<Vec2Int> ParseCellKey(std::string_view key);
// The tile of `tileKey`'s layer at the cell of `cellKey`, or none.
ISOTileData* GridTileAt(const std::string& tileKey, std::string_view cellKey);
