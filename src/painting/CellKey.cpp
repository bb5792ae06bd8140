/*
 * Turns text cell keys into grid cells and finds tiles by them, answering none for a malformed
 * key, a cell outside the grid or a layer without a grid.
 */
#include "painting/CellKey.h"

#include <charconv>

std::optional<Vec2Int> ParseCellKey(std::string_view key)
{
    size_t comma = key.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    Vec2Int cell;
    const char* begin = key.data();
    const char* end = begin + key.size();
    auto [xEnd, xErr] = std::from_chars(begin, begin + comma, cell.x);
    auto [yEnd, yErr] = std::from_chars(begin + comma + 1, end, cell.y);
    // Each number must fill its side of the comma completely, so "3,5x", "3, 5" and "3," are all
    // refused.
    if (xErr != std::errc() || yErr != std::errc() || xEnd != begin + comma || yEnd != end)
        return std::nullopt;
    if (cell.x < 0 || cell.y < 0 || cell.x >= TileMgr::RowNum || cell.y >= TileMgr::ColNum)
        return std::nullopt;
    return cell;
}

ISOTileData* GridTileAt(const std::string& tileKey, std::string_view cellKey)
{
    TileMgr::TileGrid* grid = TileMgr::GetMapTiles(tileKey);
    std::optional<Vec2Int> cell = ParseCellKey(cellKey);
    return grid && cell ? (*grid)[cell->x][cell->y] : nullptr;
}
