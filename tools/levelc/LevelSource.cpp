/*
 * Finds scene tiles by their anchor and works out where decorations stand.
 */
#include "tools/levelc/LevelSource.h"

// Only the anchor matches: a "2x1" tile at 3,4 is not found at 4,4.
const LevelSource::SceneTile* LevelSource::TileAt(const SceneLayer& layer, int x, int y)
{
    for (const SceneTile& tile : layer.tiles)
        if (tile.x == x && tile.y == y)
            return &tile;
    return nullptr;
}

std::array<float, 2> LevelSource::GroundPoint(const Decoration& part, const SceneLayer& layer)
{
    std::array<float, 2> point{0.0f, 0.0f};
    // 'at' wins over 'on'. A "2x1" tile at 3,4 gives 4,4.5 before the offset.
    if (part.at)
        point = *part.at;
    else if (const SceneTile* tile = part.on ? TileAt(layer, (*part.on)[0], (*part.on)[1]) : nullptr)
        point = {static_cast<float>(tile->x) + static_cast<float>(ExtentX(*tile)) / 2.0f,
                 static_cast<float>(tile->y) + static_cast<float>(ExtentY(*tile)) / 2.0f};
    return {point[0] + part.offset[0], point[1] + part.offset[1]};
}
