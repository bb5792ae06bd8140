#pragma once
// A text in the node's rectangle: rasterised by the installed font rasteriser at the screen's
// pixel size, kept until it changes, aligned in the rectangle and tinted by its colour. Texts
// let taps through unless they are made raycast targets.
#include "engine/render/Texture.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

class Text : public ComponentOf<Text, Graphic>
{
public:
    enum class Anchor
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    Text() { raycastTarget = false; }

    std::string text;
    // Interface units.
    int fontSize = 40;
    Anchor alignment = Anchor::MiddleCenter;
    // Wrap lines at the rectangle's width; otherwise they run over it.
    bool wrap = true;
    float lineSpacing = 1;
    // A line wider than the rectangle is drawn at a smaller size instead of running over it, so
    // counters that grow (a bucket count past its capacity) stay inside their boxes.
    bool shrinkToFit = false;

    void AppendQuads(const UIDrawContext& context) const override;
    // The picture last drawn (none before the first draw or without a rasteriser).
    const std::shared_ptr<const Texture>& RenderedTexture() const { return texture_; }

    // Pictures of texts are shared between texts and kept for a while after their last use.
    static std::shared_ptr<const Texture> Rasterize(const TextRasterRequest& request);
    static void ClearCache();

private:
    static std::shared_ptr<const Texture>
    ShrunkToFit(const TextRasterRequest& request, std::shared_ptr<const Texture> texture, float roomPixels);

    mutable TextRasterRequest last_;
    mutable int generation_ = -1;
    mutable std::shared_ptr<const Texture> texture_;
};
