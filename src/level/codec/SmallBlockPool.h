#pragma once
// Fixed-size blocks for the thousands of small records a pack decodes into (tiles, scene
// parts): carved from 64 KiB slabs and recycled through a per-thread free list, so decoding
// does not pay a heap allocation per tile. Slabs are kept for the run, as the packs are.
// A block freed on another thread simply joins that thread's list. Under AddressSanitizer the
// heap is used directly, so that misuse of a record is still caught.
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ISO_SMALL_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISO_SMALL_BLOCK_POOL 0
#endif
#endif
#ifndef ISO_SMALL_BLOCK_POOL
#define ISO_SMALL_BLOCK_POOL 1
#endif

template <std::size_t BlockSize>
class SmallBlockPool
{
public:
    static_assert(BlockSize >= sizeof(void*) && BlockSize % alignof(std::max_align_t) == 0);

    static void* Allocate(std::size_t size)
    {
        if (!ISO_SMALL_BLOCK_POOL || size > BlockSize)
            return ::operator new(size);
        Local& local = local_;
        if (local.free)
        {
            void* block = local.free;
            local.free = *static_cast<void**>(block);
            return block;
        }
        if (local.left < BlockSize)
            NewSlab(local);
        void* block = local.next;
        local.next += BlockSize;
        local.left -= BlockSize;
        return block;
    }

    static void Free(void* block, std::size_t size) noexcept
    {
        if (!block)
            return;
        if (!ISO_SMALL_BLOCK_POOL || size > BlockSize)
        {
            ::operator delete(block);
            return;
        }
        Local& local = local_;
        *static_cast<void**>(block) = local.free;
        local.free = block;
    }

private:
    static constexpr std::size_t kSlabSize = 64 * 1024;

    struct Local
    {
        void* free = nullptr;
        char* next = nullptr;
        std::size_t left = 0;
    };

    static void NewSlab(Local& local)
    {
        char* slab = static_cast<char*>(::operator new(kSlabSize));
        {
            // Kept reachable for the run, past static destruction: blocks of one slab may live on
            // several threads' lists and in packs that static objects still hold.
            static std::mutex* lock = new std::mutex;
            static std::vector<char*>* slabs = new std::vector<char*>;
            std::lock_guard<std::mutex> guard(*lock);
            slabs->push_back(slab);
        }
        local.next = slab;
        local.left = kSlabSize;
    }

    static thread_local Local local_;
};

template <std::size_t BlockSize>
thread_local typename SmallBlockPool<BlockSize>::Local SmallBlockPool<BlockSize>::local_;
