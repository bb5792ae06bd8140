/*
 * Collects one frame's quads and works out the order to draw them in. Quads stay where they were
 * added, while a second list holds a pass, a sort key and an index for each; finishing sorts those
 * keys and copies the indices out as the drawing order. A frame runs from Begin through the adding
 * calls to Finish, and the ordered reads and the signature depend on that last step.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr int kWorldPass = 0;
constexpr int kUIPass = 1;

// Word-at-a-time mixing: a frame of a few thousand quads is digested in microseconds.
class Digest
{
public:
    void Add(std::uint64_t word)
    {
        // The shifted copies of the running hash make the result depend on the order of the words,
        // so the same quads drawn in another order digest differently.
        h_ ^= word + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(Vec2 v)
    {
        Add(std::uint64_t{std::bit_cast<std::uint32_t>(v.x)} << 32 | std::bit_cast<std::uint32_t>(v.y));
    }
    std::uint64_t Value() const { return h_ ^ (h_ >> 33); }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};
} // namespace

void DrawList::Begin(int width, int height, Color clearColor)
{
    width_ = width;
    height_ = height;
    clearColor_ = clearColor;
    route_.reset();
    quads_.clear();
    keys_.clear();
    order_.clear();
}

void DrawList::AddWorld(DrawQuad quad, int sortingOrder, float worldY, std::uint64_t creationOrder)
{
    // Negating y makes an ascending sort put higher quads first: y 5 becomes -5 and sorts before y
    // 2 at -2, so the lower quad is drawn later, on top.
    AddWorld(std::move(quad), WorldSortKey{sortingOrder, -worldY, creationOrder, 0, 0, 0});
}

void DrawList::AddWorld(DrawQuad quad, const WorldSortKey& key)
{
    // A routed quad drops its sort key; within the layer its place is the order of adding.
    if (route_)
    {
        AddUI(*route_, std::move(quad));
        return;
    }
    keys_.push_back({kWorldPass, key, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(std::move(quad));
}

void DrawList::AddUI(int layerOrder, DrawQuad quad)
{
    // The key's remaining fields keep their defaults, so quads of one layer tie and fall back to
    // their index.
    keys_.push_back({kUIPass, WorldSortKey{layerOrder}, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(std::move(quad));
}

void DrawList::Finish()
{
    // The index breaks every tie, so the order never depends on the sort algorithm.
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& a, const Key& b)
              {
                  if (a.pass != b.pass)
                      return a.pass < b.pass;
                  if (a.world < b.world || b.world < a.world)
                      return a.world < b.world;
                  return a.index < b.index;
              });
    order_.resize(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i)
        order_[i] = keys_[i].index;
}

std::uint64_t DrawList::Signature() const
{
    Digest d;
    // The unsigned cast stops a negative height from sign-extending over the width in the upper
    // half.
    d.Add(static_cast<std::uint64_t>(width_) << 32 | static_cast<std::uint32_t>(height_));
    d.Add(clearColor_.r);
    d.Add(clearColor_.g);
    d.Add(clearColor_.b);
    d.Add(clearColor_.a);
    d.Add(static_cast<std::uint64_t>(order_.size()));
    for (std::uint32_t index : order_)
    {
        const DrawQuad& q = quads_[index];
        // A page is never changed once made, so its id stands for its pixels.
        d.Add(q.texture ? q.texture->Id() : ~std::uint64_t{0});
        for (int k = 0; k < 4; ++k)
        {
            d.Add(q.position[k]);
            d.Add(q.uv[k]);
        }
        d.Add(Vec2{q.color.r, q.color.g});
        d.Add(Vec2{q.color.b, q.color.a});
        // The rectangle counts only when clipping is on, so a leftover one on an unclipped quad
        // does not change the signature.
        if (q.clipped)
        {
            d.Add(Vec2{q.clip.x, q.clip.y});
            d.Add(Vec2{q.clip.w, q.clip.h});
        }
        else
            d.Add(std::uint64_t{1});
    }
    return d.Value();
}

bool DrawList::IsOffScreen(const std::array<Vec2, 4>& p) const
{
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i)
    {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    // Tests the bounding box, and touching an edge counts as outside: at width 800 a quad starting
    // at x 800 is off screen, one starting at 799.5 is not.
    return maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width_) ||
           minY >= static_cast<float>(height_);
}
