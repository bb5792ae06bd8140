#pragma once
// Private to the painting library: the level manager's walk over the tiles of one layer.
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <string_view>

// Calls fn with every tile of the layer's grid, skipping empty cells; a layer without a grid
// gives no calls.
template <typename Fn>
void ForEachTile(std::string_view tileKey, Fn&& fn)
{
    TileMgr::TileGrid* grid = TileMgr::GetMapTiles(tileKey);
    if (!grid)
        return;
    for (auto& column : *grid)
        for (ISOTileData* tile : column)
            if (tile)
                fn(tile);
}
