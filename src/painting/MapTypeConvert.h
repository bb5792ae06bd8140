#pragma once
// Layer types and the layer keys that name the same layers in packs, the grid, the records and
// the replay data. Both conversions are total: anything unknown is the ground.
#include "shell/base/MapType.h"

#include <string>
#include <string_view>

std::string ConvertMapTypeToTileKey(MapType mapType);
MapType ConvertTileKeyToMapType(std::string_view TileKey);
// For log lines: "MapGround", "MapScene", "MapScene2".
std::string_view MapTypeName(MapType mapType);
