/*
 * Translates layer types to the keys "One", "Two" and "Three" and back, and names them for logs.
 */
#include "painting/MapTypeConvert.h"

std::string ConvertMapTypeToTileKey(MapType mapType)
{
    switch (mapType)
    {
    case MapType::MapScene2:
        return "Three";
    case MapType::MapScene:
        return "Two";
    default:
        return "One";
    }
}

MapType ConvertTileKeyToMapType(std::string_view TileKey)
{
    // The match is exact: "two" or an empty key gives the ground, which converts back to "One".
    if (TileKey == "Two")
        return MapType::MapScene;
    if (TileKey == "Three")
        return MapType::MapScene2;
    return MapType::MapGround;
}

std::string_view MapTypeName(MapType mapType)
{
    switch (mapType)
    {
    case MapType::MapGround:
        return "MapGround";
    case MapType::MapScene:
        return "MapScene";
    case MapType::MapScene2:
        return "MapScene2";
    }
    // Reached only by a value outside the three enumerators.
    return "MapGround";
}
