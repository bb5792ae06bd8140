#pragma once
// A decoration sprite of a level, placed relative to the level base.
#include "level/codec/SmallBlockPool.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class ISOSceneFile
{
public:
    static void* operator new(std::size_t size) { return SmallBlockPool<96>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { SmallBlockPool<96>::Free(block, size); }
    // Declaring the pooled form hides placement new, which containers and tests still use.
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    std::optional<std::string> name;
    float x = 0.0f;
    float y = 0.0f;
    std::optional<std::string> linkTile; // cell key of the owning scene tile; absent or empty: none
    float s = 1.0f;                      // used only when greater than 0
    std::int32_t o = 0;                  // sorting order, used only when greater than 0
};
