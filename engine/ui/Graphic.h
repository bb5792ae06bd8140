#pragma once
// Base of everything the interface draws (images, texts): a colour, whether taps stop at it,
// and the quads it adds in its node's rectangle. A node carries at most one graphic.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <memory>

// What a graphic needs to add its quads: its rectangle and world matrix, how world points reach
// the screen, the draw order of its layer and the clip of the masks above it.
struct UIDrawContext
{
    DrawList* list = nullptr;
    Mat4 world;
    ScreenMapping mapping;
    UIRect rect;
    int order = 0;
    bool clipped = false;
    ScreenRect clip;
    // Screen pixels per interface unit of the root layer.
    float scaleFactor = 1;
    // Multiplies every colour below a pressed button.
    Color tint = Color::White();

    Vec2 ToScreen(Vec2 local) const;
    // Adds a quad given by local corners (counter-clockwise from the lower-left) and the page
    // pixels under them; skipped when it lies wholly off screen or outside the clip.
    void AddQuad(const std::shared_ptr<const Texture>& texture, const std::array<Vec2, 4>& local,
                 const std::array<Vec2, 4>& uv, Color color) const;
};

class Graphic : public Component
{
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void AppendQuads(const UIDrawContext& context) const = 0;

    // Alpha of the colour, for fades.
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool WantsUpdate() const override { return false; }
};
