/*
 * Turns a string into a texture through the current font rasteriser and emits it as one aligned
 * quad. Drawing calls Fit, which builds a request in screen pixels, asks Rasterize for a picture
 * and retries at smaller sizes until the glyphs lie inside the box. Rasterize shares pictures
 * between all texts through one static cache, while each text also remembers its last request and
 * result, so an unchanged text skips both the lookup and the fitting.
 */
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
    // Keys in order of insertion, the same set as in `entries`; a cache hit does not move a key
    // back.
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
    // The free text comes last, so a "|" inside it cannot be mistaken for a field separator.
    return std::to_string(r.pixelSize) + "|" + std::to_string(r.maxWidth) + "|" +
           std::to_string(r.horizontalAlign) + "|" + std::to_string(r.lineSpacing) + "|" +
           (r.smoothFace ? "s|" : "|") + r.text;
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
    // An empty picture is cached as null with a size of 0, so the same request is not rendered
    // again while that entry lasts.
    std::shared_ptr<const Texture> texture =
        pixels.Empty() ? nullptr : std::make_shared<Texture>(std::move(pixels), "text");
    // Oldest first: texts still on screen hold their own reference, so evicting them is harmless.
    // A text larger than the whole budget is drawn but not kept.
    const size_t size = BytesOf(texture);
    if (size > TextCache::kBudgetBytes)
        return texture;
    // Ends at the latest when the cache is empty: `bytes` is then 0 and `size` was checked against
    // the budget above.
    while (!cache.order.empty() &&
           (cache.order.size() >= TextCache::kCapacity || cache.bytes + size > TextCache::kBudgetBytes))
    {
        // The find succeeds because keys enter and leave `entries` and `order` together.
        auto oldest = cache.entries.find(cache.order.front());
        cache.bytes -= BytesOf(oldest->second);
        cache.entries.erase(oldest);
        cache.order.pop_front();
    }
    cache.bytes += size;
    // The key is copied here before the next line moves it away.
    cache.order.push_back(key);
    cache.entries.emplace(std::move(key), texture);
    return texture;
}

void Text::ClearCache()
{
    Cache() = TextCache{};
}

Text::Ink Text::InkOf(const Image& pixels)
{
    // The box starts inside out, so x1 stays at -1 when no pixel is covered enough. Both ends are
    // inclusive, hence the + 1 below: columns 3 to 7 give a width of 5.
    int x0 = pixels.Width(), y0 = pixels.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if (pixels.At(x, y).a > 32)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    return x1 < 0 ? Ink{} : Ink{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TextRasterRequest Text::RequestFor(const UIDrawContext& ctx) const
{
    TextRasterRequest request;
    request.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.scaleFactor));
    // At least 1 for wrapped text, because Fit takes 0 to mean unwrapped.
    request.maxWidth =
        wrap && ctx.rect.width > 0
            ? std::max(1, static_cast<int>(std::floor(ctx.rect.width * ctx.scaleFactor + 0.5f)))
            : 0;
    // Anchor lists its values row by row, three to a row: LowerCenter is 7, so column 7 % 3 = 1
    // and row 7 / 3 = 2.
    request.horizontalAlign = static_cast<int>(alignment) % 3;
    request.lineSpacing = lineSpacing;
    request.smoothFace = smoothFace;
    request.text = text;
    return request;
}

// Whether the glyphs, placed in the box as the alignment puts the picture, stay inside it. The
// picture's empty line room above and below the glyphs may overhang.
bool Text::Inside(const Texture& texture, float widthPixels, float heightPixels) const
{
    const Ink ink = InkOf(texture.Pixels());
    if (ink.width == 0)
        return true;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // A picture wider than the box starts at a negative offset and may still fit. In a box of 100,
    // a centred picture of 120 starts at -10, so ink at x = 12 with width 96 covers 2 to 98.
    const float left = column == 0 ? 0 : column == 1 ? (widthPixels - w) * 0.5f : widthPixels - w;
    const float top = row == 0 ? 0 : row == 1 ? (heightPixels - h) * 0.5f : heightPixels - h;
    constexpr float kSlack = 1;
    // One pixel of overhang is tolerated on each side, and a box without height is checked for
    // width only.
    return left + static_cast<float>(ink.x) >= -kSlack &&
           left + static_cast<float>(ink.x + ink.width) <= widthPixels + kSlack &&
           (heightPixels <= 0 || (top + static_cast<float>(ink.y) >= -kSlack &&
                                  top + static_cast<float>(ink.y + ink.height) <= heightPixels + kSlack));
}

Text::Fitted Text::Fit(const UIDrawContext& ctx) const
{
    TextRasterRequest request = RequestFor(ctx);
    const int roomHeight = static_cast<int>(std::lround(ctx.rect.height * ctx.scaleFactor));
    // The box height is not part of the request but affects shrinking, so it is compared
    // separately. A missing texture is tried again on the next call.
    if (request == last_ && roomHeight == lastRoomHeight_ && texture_ &&
        generation_ == FontRasterizer::Generation())
        return {texture_, lastSize_};
    generation_ = FontRasterizer::Generation();
    // Stores the full-size request, not the shrunk one, since the next call compares against a
    // full-size request again.
    last_ = request;
    lastRoomHeight_ = roomHeight;
    texture_ = Rasterize(request);
    lastSize_ = request.pixelSize;
    const float roomW = ctx.rect.width * ctx.scaleFactor, roomH = ctx.rect.height * ctx.scaleFactor;
    if (!shrinkToFit || !texture_ || roomW <= 0)
        return {texture_, lastSize_};
    // Capped at the requested size, so a text already below the minimum is not enlarged.
    const int smallest = std::min(
        request.pixelSize,
        std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize) * ctx.scaleFactor))));
    // Each try guesses the size from how far the glyphs spill over (wrapped lines grow in two
    // directions, so a height overflow shrinks by its square root) and is at least a pixel smaller.
    for (TextRasterRequest smaller = request;
         !Inside(*texture_, roomW, roomH) && smaller.pixelSize > smallest;)
    {
        const Ink ink = InkOf(texture_->Pixels());
        const float byWidth = roomW / static_cast<float>(std::max(1, ink.width));
        const float byHeight = roomH > 0 ? roomH / static_cast<float>(std::max(1, ink.height)) : 1.0f;
        // For size 60 and ink 200 high in a room of 100, wrapped text tries 60 * sqrt(0.5),
        // floored to 42, and unwrapped text tries 30.
        const float ratio = std::min(byWidth, request.maxWidth > 0 ? std::sqrt(byHeight) : byHeight);
        const int guess =
            static_cast<int>(std::floor(static_cast<float>(smaller.pixelSize) * std::min(ratio, 1.0f)));
        // The step of at least one pixel makes the loop end even when the ratio is 1, which
        // happens when ink of a fitting size merely sits off the edge.
        smaller.pixelSize = std::max(smallest, std::min(smaller.pixelSize - 1, guess));
        std::shared_ptr<const Texture> fitted = Rasterize(smaller);
        // A failed render keeps the last picture, even though it still spills over.
        if (!fitted)
            break;
        texture_ = std::move(fitted);
        lastSize_ = smaller.pixelSize;
    }
    return {texture_, lastSize_};
}

void Text::AppendQuads(const UIDrawContext& ctx) const
{
    // Called for its effect on texture_; the returned pair is not needed here.
    Fit(ctx);
    if (!texture_)
        return;
    // The picture is measured in screen pixels and the rectangle in interface units, so the scale
    // is divided out again.
    const float w = static_cast<float>(texture_->Width()) / ctx.scaleFactor;
    const float h = static_cast<float>(texture_->Height()) / ctx.scaleFactor;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const UIRect& r = ctx.rect;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // Local y grows upwards, so the upper row is measured down from the top edge.
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    std::array<Vec2, 4> local{Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};

    // A text at its own pixel size lands on whole pixels, so glyphs stay sharp.
    const Vec2 s0 = ctx.ToScreen(local[0]);
    const Vec2 s1 = ctx.ToScreen(local[1]);
    // Holds only for a level quad whose bottom edge is as many screen pixels long as the picture
    // is wide; rotated or rescaled text is left unsnapped.
    if (std::fabs((s1 - s0).Length() - static_cast<float>(texture_->Width())) < 0.01f &&
        std::fabs(s1.y - s0.y) < 0.01f)
    {
        const Vec2 snap{std::round(s0.x) - s0.x, std::round(s0.y) - s0.y};
        const Vec2 s2 = ctx.ToScreen(local[0] + Vec2{1, 0});
        // The snap is in screen pixels but the corners are local, so one local unit is measured on
        // screen. At 2 pixels per unit, a corner at 10.3 needs -0.3 pixels, which is -0.15 units.
        // The floor avoids division by zero.
        const float unitsPerPixel = 1.0f / std::max(1e-6f, (s2 - s0).Length());
        for (Vec2& p : local)
            p = p + snap * unitsPerPixel;
    }
    const float tw = static_cast<float>(texture_->Width()), th = static_cast<float>(texture_->Height());
    // Picture rows run from the top down while the corners start at the bottom left, so the first
    // two take v = th.
    ctx.AddQuad(texture_, local, {Vec2{0, th}, Vec2{tw, th}, Vec2{tw, 0}, Vec2{0, 0}}, color);
}
