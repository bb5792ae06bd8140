/*
 * Reduces counted pixel colours to a limited table and maps colours onto it. Count fills a
 * histogram, Choose turns that into entries_ and index_, and IndexOf answers from index_, adding
 * each nearest match it had to search for.
 */
#include "share/GifPalette.h"

#include <algorithm>
#include <limits>

std::uint32_t GifPalette::Key(Rgba8 c)
{
    // Alpha is left out: r 1, g 2, b 3 gives 0x010203 whatever the opacity.
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

void GifPalette::Count(const Image& image)
{
    for (const Rgba8& pixel : image.Pixels())
        if (pixel.a != 0)
            ++counts_[Key(pixel)];
}

void GifPalette::Choose(int size)
{
    std::vector<std::pair<std::uint32_t, std::size_t>> byUse(counts_.begin(), counts_.end());
    // Most used first; ties by colour, so that the table never depends on the hash's order.
    std::sort(byUse.begin(), byUse.end(),
              [](const auto& a, const auto& b)
              { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    if (byUse.size() > static_cast<std::size_t>(size))
        byUse.resize(static_cast<std::size_t>(size));
    // Back to key order, so entries run by red, then green, then blue instead of by use.
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [key, count] : byUse)
    {
        index_[key] = static_cast<int>(entries_.size());
        entries_.push_back({static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                            static_cast<std::uint8_t>(key), 255});
    }
}

int GifPalette::IndexOf(Rgba8 colour)
{
    const std::uint32_t key = Key(colour);
    if (const auto it = index_.find(key); it != index_.end())
        return it->second;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < entries_.size(); ++i)
    {
        const long dr = long(colour.r) - entries_[i].r, dg = long(colour.g) - entries_[i].g,
                   db = long(colour.b) - entries_[i].b;
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index when two entries are equally near.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    // Remembered, so each missing colour costs one linear search only.
    index_[key] = best;
    return best;
}
