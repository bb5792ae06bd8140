/*
 * Draws a list of quads through SDL's geometry call, gathering neighbours that share a texture and
 * clip into one batch. Render walks the list in order, and Flush sends the shared vertex arrays
 * and empties them whenever the texture or clip changes, and once more at the end. Textures are
 * uploaded on first use, cached by id, and released at the start of a later Render once their
 * source is gone. Coordinates arrive with y up and are flipped for SDL on the way.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
Uint8 ToByte(float v)
{
    // Rounds and clamps before narrowing: 0.5 gives 128, and 1.2 gives 306, held at 255 where a
    // bare cast would wrap to 50.
    return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

bool SameClip(const DrawQuad& a, const DrawQuad& b)
{
    if (a.clipped != b.clipped)
        return false;
    // Two unclipped quads match whatever their rectangles hold, so leftover values do not split a
    // batch.
    return !a.clipped ||
           (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h);
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// Needs the SDL renderer still alive; that one belongs to the caller and is not destroyed here.
SdlRenderer::~SdlRenderer()
{
    for (auto& [id, uploaded] : textures_)
        SDL_DestroyTexture(uploaded.texture);
}

SDL_Texture* SdlRenderer::Upload(const std::shared_ptr<const Texture>& texture)
{
    // Pixels are sent once per id, so a cached texture is returned without looking at its image
    // again.
    if (auto it = textures_.find(texture->Id()); it != textures_.end())
        return it->second.texture;
    const Image& pixels = texture->Pixels();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pixels.Width(), pixels.Height());
    if (!t)
    {
        Log::Error("texture {0} ({1} x {2}) could not be made: {3}", texture->Name(), pixels.Width(),
                   pixels.Height(), SDL_GetError());
        // The failure is not cached, so the next quad using this texture tries again and logs
        // again.
        return nullptr;
    }
    // RGBA32 is r, g, b, a in memory on every machine, as Rgba8 is.
    SDL_UpdateTexture(t, nullptr, pixels.Pixels().data(), pixels.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    textures_.emplace(texture->Id(), Uploaded{texture, t});
    return t;
}

void SdlRenderer::DropExpired()
{
    // The cache does not keep a source alive; erase returns the next entry, so the iterator
    // advances only when nothing was removed.
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second.source.expired())
        {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        }
        else
            ++it;
}

void SdlRenderer::Flush(SDL_Texture* texture, const DrawQuad* clipFrom, int height)
{
    // Also covers the first quad and an empty list, when no clip quad has been set.
    if (indices_.empty())
        return;
    if (clipFrom && clipFrom->clipped)
    {
        const ScreenRect& c = clipFrom->clip;
        // SDL wants the top edge measured from above: at height 960, a clip with y 100 and h 200
        // starts at 960 - 100 - 200 = 660.
        SDL_Rect r{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(height - c.y - c.h)),
                   static_cast<int>(std::lround(c.w)), static_cast<int>(std::lround(c.h))};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
    const int count = static_cast<int>(xy_.size() / 2);
    SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int),
                          texture ? uv_.data() : nullptr, 2 * sizeof(float), count, indices_.data(),
                          static_cast<int>(indices_.size()), sizeof(int));
    xy_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
}

void SdlRenderer::Render(const DrawList& list)
{
    DropExpired();
    const Color clear = list.ClearColor();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const int height = list.Height();
    SDL_Texture* batchTexture = nullptr;
    const DrawQuad* batchClip = nullptr;
    for (size_t i = 0; i < list.Count(); ++i)
    {
        const DrawQuad& q = list.At(i);
        SDL_Texture* texture = q.texture ? Upload(q.texture) : nullptr;
        // Skipped before the batch state changes, so quads on either side of it can still share a
        // batch.
        if (q.texture && !texture)
            continue;
        // Only neighbours are merged, which keeps the list's painting order: textures A, A, B, A
        // under one clip make three batches.
        if (!indices_.empty() && (texture != batchTexture || !SameClip(*batchClip, q)))
            Flush(batchTexture, batchClip, height);
        batchTexture = texture;
        batchClip = &q;

        const int base = static_cast<int>(xy_.size() / 2);
        SDL_Color color{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
        int packed;
        static_assert(sizeof(packed) == sizeof(color));
        // SDL reads the colours back as four bytes each, so the bytes are copied unchanged into
        // the int, whatever the machine's byte order.
        std::memcpy(&packed, &color, sizeof(packed));
        // Texture coordinates come in pixels and SDL wants fractions: 16 on a texture 64 wide
        // becomes 0.25. Untextured quads divide by 1 just to keep the arrays equally long, and
        // Flush then passes no coordinates.
        const float tw = q.texture ? static_cast<float>(q.texture->Width()) : 1.0f;
        const float th = q.texture ? static_cast<float>(q.texture->Height()) : 1.0f;
        for (int k = 0; k < 4; ++k)
        {
            xy_.push_back(q.position[k].x);
            xy_.push_back(static_cast<float>(height) - q.position[k].y);
            colors_.push_back(packed);
            uv_.push_back(q.uv[k].x / tw);
            uv_.push_back(q.uv[k].y / th);
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2. The third quad of a batch
        // has base 8 and adds 8, 9, 10, 8, 10, 11.
        for (int k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + k);
    }
    Flush(batchTexture, batchClip, height);
}

Image SdlRenderer::ReadPixels()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Image image(w, h);
    // An empty image has no first pixel whose address could be passed below.
    if (image.Empty())
        return image;
    // Rows are packed at four bytes a pixel. A failed read is only logged, and the image is still
    // returned.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, &image.At(0, 0), w * 4) != 0)
        Log::Error("reading the window's pixels failed: {0}", SDL_GetError());
    return image;
}
