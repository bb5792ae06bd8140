#pragma once
// The tiles a finger crosses between the pointer positions of two frames in a row, and the queue
// of those still to paint. The pointer is sampled once a frame, so a fast swipe jumps over whole
// tiles; the segment between the two positions is walked in steps much shorter than a tile, so
// that none of them is skipped, and the crossed tiles wait their turn, one painted per frame.
#include "engine/core/Math.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class ISOTileData;

class SwipePath
{
public:
    // Screen pixels between two probes of the segment.
    static constexpr float kStepPixels = 6.0f;

    // The front-most tiles under the way from the previous position to `at`, in the order crossed,
    // each once; only the tile under `at` for a press, or when the previous frame had no position
    // (the pointer was over the interface or up). Probes over the interface find nothing.
    std::vector<ISOTileData*> MoveTo(Vec2 at, bool pressed, int64_t frame);

    // Queues a tile to paint unless it waits already. Tiles are kept by layer and cell, so that a
    // level built meanwhile never hands out a tile that is gone.
    void Queue(const ISOTileData& tile);
    // The first waiting tile still in the grid, taken off the queue; none when it is empty.
    ISOTileData* TakeNext();
    bool HasQueued() const { return !queue_.empty(); }
    void Clear() { queue_.clear(); }

private:
    Vec2 last_{};
    int64_t lastFrame_ = -2;
    // Layer key and cell key of each waiting tile.
    std::deque<std::pair<std::string, std::string>> queue_;
};
