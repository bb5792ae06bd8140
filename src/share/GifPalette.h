#pragma once
// The colour table of a film: every colour its own entry while they fit, else the most used
// ones, and for any other colour the nearest of them.
#include "engine/image/Image.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GifPalette
{
public:
    // Counts the opaque pixels of `image`.
    void Count(const Image& image);
    std::size_t Distinct() const { return counts_.size(); }
    // Chooses at most `size` entries; call once, after counting.
    void Choose(int size);
    const std::vector<Rgba8>& Entries() const { return entries_; }
    // The entry showing `colour`, from 0.
    int IndexOf(Rgba8 colour);

private:
    static std::uint32_t Key(Rgba8 c);
    std::unordered_map<std::uint32_t, std::size_t> counts_;
    std::unordered_map<std::uint32_t, int> index_;
    std::vector<Rgba8> entries_;
};
