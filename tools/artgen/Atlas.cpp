/*
 * Collects named sprites, arranges them on one page and writes that page with a JSON index of
 * where each sprite lies. Write drives the rest: Pack chooses the page size and fills the
 * placements, and IndexJson turns those same placements into the index. Placements are matched to
 * sprites by position alone, so no sprite may be added between the two steps.
 */
#include "tools/artgen/Atlas.h"

#include "engine/image/Png.h"
#include "tools/artgen/IsoGeometry.h"
#include "tools/artgen/Palette.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace
{
constexpr int kPadding = 1;

// Shelf packing, tallest first; false when the sprites do not fit the page.
bool Shelve(const std::vector<SpriteArt>& sprites, const std::vector<std::size_t>& order, int pageW,
            int pageH, std::vector<Atlas::Placement>& out)
{
    // x and y mark the next free slot; shelf is the height of the tallest slot on the current row.
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order)
    {
        const int w = sprites[i].image.Width() + 2 * kPadding;
        const int h = sprites[i].image.Height() + 2 * kPadding;
        if (w > pageW)
            return false;
        // A sprite 30 wide takes a slot of 32, so a page 64 wide holds two, at x = 1 and x = 33,
        // and the third starts a new shelf.
        if (x + w > pageW)
        {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > pageH)
            return false;
        // Stored under the sprite's own index, not its rank in the packing order, so callers can
        // walk sprites and placements side by side.
        out[i] = {x + kPadding, y + kPadding};
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}
} // namespace

void Atlas::Add(SpriteArt sprite)
{
    if (Find(sprite.name))
        throw ArtError(m_path + ": sprite \"" + sprite.name + "\" is defined twice");
    m_sprites.push_back(std::move(sprite));
}

// The pointer refers into the sprite vector, so a later Add may invalidate it.
const SpriteArt* Atlas::Find(const std::string& name) const
{
    for (const SpriteArt& s : m_sprites)
        if (s.name == name)
            return &s;
    return nullptr;
}

Image Atlas::Pack(std::vector<Placement>& placements) const
{
    std::vector<std::size_t> order(m_sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Placing tall sprites first wastes less height on each shelf, and the stable sort keeps
    // sprites of equal height in Add order, so the same input gives the same page.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     { return m_sprites[a].image.Height() > m_sprites[b].image.Height(); });
    // Sized up front because Shelve assigns by index; what a failed attempt leaves behind is
    // overwritten by the next one.
    placements.assign(m_sprites.size(), {});
    // Grow the page one power of two at a time, alternating width and height.
    for (int pageW = 64, pageH = 64; pageW <= 8192;)
    {
        if (Shelve(m_sprites, order, pageW, pageH, placements))
        {
            Image page(pageW, pageH);
            for (std::size_t i = 0; i < m_sprites.size(); ++i)
                page.Blit(m_sprites[i].image, placements[i].x, placements[i].y);
            return page;
        }
        // The sizes run 64 x 64, 128 x 64, 128 x 128 and so on; after 8192 x 8192 fails, the width
        // doubles to 16384 and ends the loop.
        if (pageW <= pageH)
            pageW *= 2;
        else
            pageH *= 2;
    }
    throw ArtError(m_path + ": sprites do not fit an 8192 x 8192 page");
}

std::string Atlas::IndexJson(const std::vector<Placement>& placements) const
{
    // The ordered type keeps the sprites in Add order instead of sorting them by name.
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < m_sprites.size(); ++i)
    {
        const SpriteArt& s = m_sprites[i];
        sprites[s.name] = {{"x", placements[i].x},  {"y", placements[i].y}, {"w", s.image.Width()},
                           {"h", s.image.Height()}, {"pivotX", s.pivotX},   {"pivotY", s.pivotY}};
    }
    const std::string page = std::filesystem::path(m_path).filename().string() + ".png";
    nlohmann::ordered_json doc = {
        {"page", page}, {"pixelsPerUnit", IsoGeometry::kPixelsPerUnit}, {"sprites", sprites}};
    return doc.dump(1) + "\n";
}

void Atlas::Write(const std::string& resourcesDir) const
{
    std::vector<Placement> placements;
    const Image page = Pack(placements);
    const std::filesystem::path base = std::filesystem::path(resourcesDir) / m_path;
    std::filesystem::create_directories(base.parent_path());
    WritePngFile(page, base.string() + ".png");
    const std::string jsonPath = base.string() + ".json";
    std::ofstream index(jsonPath, std::ios::trunc);
    index << IndexJson(placements);
    if (!index)
        throw ArtError(jsonPath + ": cannot write the atlas index");
}
