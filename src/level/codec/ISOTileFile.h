#pragma once
// A tile of a level pack; only GTileFile and STileFile exist.
#include "level/codec/SmallBlockPool.h"

#include <cstddef>
#include <cstdint>

class ISOTileFile
{
public:
    virtual ~ISOTileFile() = default;

    // A pack holds thousands of tiles; they come from a pool instead of one heap block each.
    static void* operator new(std::size_t size) { return SmallBlockPool<64>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { SmallBlockPool<64>::Free(block, size); }
    // Declaring the pooled form hides placement new, which containers and tests still use.
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    std::int32_t num = 0; // colour number the player picks to paint the tile

protected:
    ISOTileFile() = default;
    ISOTileFile(const ISOTileFile&) = default;
    ISOTileFile& operator=(const ISOTileFile&) = default;
};
