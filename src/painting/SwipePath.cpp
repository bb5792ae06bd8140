/*
 * Turns pointer samples into tiles to paint: MoveTo probes the way since the last frame's sample,
 * Queue keeps a tile's two keys once, and TakeNext looks the keys up in the grid when their turn
 * comes.
 */
#include "painting/SwipePath.h"

#include "engine/input/Input.h"
#include "painting/CellKey.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <algorithm>
#include <cmath>

std::vector<ISOTileData*> SwipePath::MoveTo(Vec2 at, bool pressed, int64_t frame)
{
    const Vec2 from = !pressed && lastFrame_ == frame - 1 ? last_ : at;
    last_ = at;
    lastFrame_ = frame;
    const Vec2 way = at - from;
    // A way of 20 pixels gives ceil(20 / 6) = 4 steps of 5 pixels; a way of zero still gives one,
    // so `at` is probed and the division below has no zero divisor.
    const int steps = std::max(1, static_cast<int>(std::ceil(way.Length() / kStepPixels)));
    std::vector<ISOTileData*> crossed;
    for (int i = 1; i <= steps; ++i)
    {
        const Vec2 probe = from + way * (static_cast<float>(i) / static_cast<float>(steps));
        // The end is where the finger is; only the way to it may pass over a window.
        if (i < steps && Input::IsPointerOverUI(probe))
            continue;
        ISOTileData* tile = TileMgr::GetPivotTargetTile({probe.x, probe.y, 0});
        if (tile && std::find(crossed.begin(), crossed.end(), tile) == crossed.end())
            crossed.push_back(tile);
    }
    return crossed;
}

void SwipePath::Queue(const ISOTileData& tile)
{
    std::pair<std::string, std::string> entry{tile.TileKey, tile.iso_pos_str()};
    if (std::find(queue_.begin(), queue_.end(), entry) == queue_.end())
        queue_.push_back(std::move(entry));
}

ISOTileData* SwipePath::TakeNext()
{
    while (!queue_.empty())
    {
        // Copies, not references: pop_front destroys the entry before the lookup uses its keys.
        const auto [layer, cell] = queue_.front();
        queue_.pop_front();
        if (ISOTileData* tile = GridTileAt(layer, cell))
            return tile;
    }
    return nullptr;
}
