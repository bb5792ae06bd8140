#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace
{
// Bounded by pixel bytes as well as by count: counters and clocks make new texts all run long,
// and a few paragraphs weigh as much as hundreds of numbers.
struct TextCache
{
    static constexpr size_t kCapacity = 256;
    static constexpr size_t kBudgetBytes = size_t(1) << 20;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> entries;
    std::deque<std::string> order;
    size_t bytes = 0;
};

size_t BytesOf(const std::shared_ptr<const Texture>& texture)
{
    return texture ? size_t(texture->Width()) * size_t(texture->Height()) * sizeof(Rgba8) : 0;
}

TextCache& Cache()
{
    static TextCache cache;
    return cache;
}

std::string KeyOf(const TextRasterRequest& r)
{
    return std::to_string(r.pixelSize) + "|" + std::to_string(r.maxWidth) + "|" +
           std::to_string(r.horizontalAlign) + "|" + std::to_string(r.lineSpacing) + "|" + r.text;
}
} // namespace

std::shared_ptr<const Texture> Text::Rasterize(const TextRasterRequest& request)
{
    FontRasterizer* rasterizer = FontRasterizer::Current();
    if (!rasterizer || request.text.empty() || request.pixelSize <= 0)
        return nullptr;
    TextCache& cache = Cache();
    std::string key = KeyOf(request);
    if (auto it = cache.entries.find(key); it != cache.entries.end())
        return it->second;
    Image pixels = rasterizer->Render(request);
    std::shared_ptr<const Texture> texture =
        pixels.Empty() ? nullptr : std::make_shared<Texture>(std::move(pixels), "text");
    // Oldest first: texts still on screen hold their own reference, so evicting them is harmless.
    // A text larger than the whole budget is drawn but not kept.
    const size_t size = BytesOf(texture);
    if (size > TextCache::kBudgetBytes)
        return texture;
    while (!cache.order.empty() &&
           (cache.order.size() >= TextCache::kCapacity || cache.bytes + size > TextCache::kBudgetBytes))
    {
        auto oldest = cache.entries.find(cache.order.front());
        cache.bytes -= BytesOf(oldest->second);
        cache.entries.erase(oldest);
        cache.order.pop_front();
    }
    cache.bytes += size;
    cache.order.push_back(key);
    cache.entries.emplace(std::move(key), texture);
    return texture;
}

void Text::ClearCache()
{
    Cache() = TextCache{};
}

std::shared_ptr<const Texture> Text::ShrunkToFit(const TextRasterRequest& request,
                                                 std::shared_ptr<const Texture> texture, float roomPixels)
{
    if (!texture || roomPixels <= 0 || static_cast<float>(texture->Width()) <= roomPixels)
        return texture;
    TextRasterRequest smaller = request;
    smaller.pixelSize =
        std::max(1, static_cast<int>(std::floor(static_cast<float>(request.pixelSize) * roomPixels /
                                                static_cast<float>(texture->Width()))));
    std::shared_ptr<const Texture> fitted = Rasterize(smaller);
    return fitted ? fitted : texture;
}

void Text::AppendQuads(const UIDrawContext& ctx) const
{
    TextRasterRequest request;
    request.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.scaleFactor));
    request.maxWidth =
        wrap && ctx.rect.width > 0
            ? std::max(1, static_cast<int>(std::floor(ctx.rect.width * ctx.scaleFactor + 0.5f)))
            : 0;
    request.horizontalAlign = static_cast<int>(alignment) % 3;
    request.lineSpacing = lineSpacing;
    if (text != last_.text || request.pixelSize != last_.pixelSize || request.maxWidth != last_.maxWidth ||
        request.horizontalAlign != last_.horizontalAlign || request.lineSpacing != last_.lineSpacing ||
        !texture_ || generation_ != FontRasterizer::Generation())
    {
        generation_ = FontRasterizer::Generation();
        request.text = text;
        texture_ = Rasterize(request);
        if (shrinkToFit)
            texture_ = ShrunkToFit(request, texture_, ctx.rect.width * ctx.scaleFactor);
        last_ = std::move(request);
    }
    if (!texture_)
        return;

    const float w = static_cast<float>(texture_->Width()) / ctx.scaleFactor;
    const float h = static_cast<float>(texture_->Height()) / ctx.scaleFactor;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const UIRect& r = ctx.rect;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    std::array<Vec2, 4> local{Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};

    // A text at its own pixel size lands on whole pixels, so glyphs stay sharp.
    const Vec2 s0 = ctx.ToScreen(local[0]);
    const Vec2 s1 = ctx.ToScreen(local[1]);
    if (std::fabs((s1 - s0).Length() - static_cast<float>(texture_->Width())) < 0.01f &&
        std::fabs(s1.y - s0.y) < 0.01f)
    {
        const Vec2 snap{std::round(s0.x) - s0.x, std::round(s0.y) - s0.y};
        const Vec2 s2 = ctx.ToScreen(local[0] + Vec2{1, 0});
        const float unitsPerPixel = 1.0f / std::max(1e-6f, (s2 - s0).Length());
        for (Vec2& p : local)
            p = p + snap * unitsPerPixel;
    }
    const float tw = static_cast<float>(texture_->Width()), th = static_cast<float>(texture_->Height());
    ctx.AddQuad(texture_, local, {Vec2{0, th}, Vec2{tw, th}, Vec2{tw, 0}, Vec2{0, 0}}, color);
}
