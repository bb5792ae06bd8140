#pragma once
// Everything one frame draws, in order: world quads by their sort key (sorting order, then world y,
// higher first, then creation order, of their sorting group and then of their own); then
// user-interface quads by layer order, each layer in the order its quads were added. Positions are screen
// pixels with the origin at the bottom-left.
#include "engine/core/Math.h"
#include "engine/render/SortKey.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct ScreenRect
{
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct DrawQuad
{
    // None: a solid quad of `color`.
    std::shared_ptr<const Texture> texture;
    // Corners in drawing order around the quad; uv[i] is the page pixel (origin top-left) of
    // position[i].
    std::array<Vec2, 4> position{};
    std::array<Vec2, 4> uv{};
    Color color = Color::White();
    // Optional scissor in screen pixels (user-interface masks).
    bool clipped = false;
    ScreenRect clip{};
};

class DrawList
{
public:
    void Begin(int width, int height, Color clearColor);
    void AddWorld(DrawQuad quad, int sortingOrder, float worldY, std::uint64_t creationOrder);
    void AddWorld(DrawQuad quad, const WorldSortKey& key);
    void AddUI(int layerOrder, DrawQuad quad);
    // While set, world quads go into this user-interface layer instead, in the order added.
    void RouteWorldToUI(std::optional<int> layerOrder) { route_ = layerOrder; }
    // Puts the quads in drawing order; Count/At are valid afterwards.
    void Finish();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color ClearColor() const { return clearColor_; }
    size_t Count() const { return order_.size(); }
    const DrawQuad& At(size_t i) const { return quads_[order_[i]]; }

    // A digest of everything the list shows (size, clear colour, every quad in drawing order):
    // two lists with the same signature draw the same picture. Valid after Finish.
    std::uint64_t Signature() const;

    // A quad wholly outside the screen draws nothing.
    bool IsOffScreen(const std::array<Vec2, 4>& position) const;

private:
    struct Key
    {
        int pass;
        WorldSortKey world;
        std::uint32_t index;
    };
    int width_ = 0;
    int height_ = 0;
    Color clearColor_ = {0, 0, 0, 1};
    std::vector<DrawQuad> quads_;
    std::vector<Key> keys_;
    std::vector<std::uint32_t> order_;
    std::optional<int> route_;
};
