#pragma once
// Small pages and sprites for render tests: every pixel of a page is chosen by the test.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

// A w x h page filled with one colour.
inline std::shared_ptr<const Texture> SolidPage(int w, int h, Rgba8 c)
{
    Image image(w, h);
    image.Fill(c);
    return std::make_shared<const Texture>(std::move(image), "solid");
}

// A sprite of the whole page, pivot at its centre.
inline std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<const Texture> page, float ppu = 1,
                                           Vec2 pivot = {0.5f, 0.5f})
{
    const PixelRect rect{0, 0, page->Width(), page->Height()};
    return std::make_shared<Sprite>(std::move(page), rect, pivot, ppu);
}

inline SpriteRenderer* AddSprite(Node* node, std::shared_ptr<const Sprite> sprite, int order = 0,
                                 Vec3 at = {})
{
    node->SetLocalPosition(at);
    auto* r = node->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}
