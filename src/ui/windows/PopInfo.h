#pragma once
// What a tip shows besides its words: the number offered, for example the buckets.
#include <cstdint>

struct PopInfo
{
    int32_t num = 0;
};
