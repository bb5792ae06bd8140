#pragma once
// Draws a draw list with SDL's renderer: pages are uploaded once and drawn with nearest-neighbour
// sampling; quads that share a page and a clip go out in one geometry batch.
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

class SdlRenderer final : public Renderer
{
public:
    // Does not own the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list) override;
    Image ReadPixels() override;
    int UploadedTextures() const { return static_cast<int>(textures_.size()); }

private:
    struct Uploaded
    {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture;
    };
    SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture);
    void DropExpired();
    void Flush(SDL_Texture* texture, const DrawQuad* clipFrom, int height);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Uploaded> textures_;
    // One batch of geometry, reused between frames.
    std::vector<float> xy_;
    std::vector<int> colors_;
    std::vector<float> uv_;
    std::vector<int> indices_;
};
