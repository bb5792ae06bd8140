#pragma once
// A text in the node's rectangle: rasterised by the installed font rasteriser at the screen's
// pixel size, kept until it changes, aligned in the rectangle and tinted by its colour. A text
// that would spill out of its rectangle is drawn smaller, down to a legible minimum, so a long
// translation fits the box its shortest one was laid out in. Texts let taps through unless they
// are made raycast targets.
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
    // Glyphs that would leave the rectangle (a line too wide, wrapped lines too tall) are drawn at
    // a smaller size instead, never under `minFontSize`.
    bool shrinkToFit = true;
    // Interface units; the smallest size a long text is shrunk to.
    int minFontSize = 22;
    // Drawn in the smooth face even when it is a short label, to look like the texts beside it.
    bool smoothFace = false;

    void AppendQuads(const UIDrawContext& context) const override;
    // The picture drawn in that rectangle, shrunk to fit when asked, and its pixel size.
    struct Fitted
    {
        std::shared_ptr<const Texture> texture;
        int pixelSize = 0;
    };
    Fitted Fit(const UIDrawContext& context) const;
    // The picture last drawn (none before the first draw or without a rasteriser).
    const std::shared_ptr<const Texture>& RenderedTexture() const { return texture_; }

    // Pictures of texts are shared between texts and kept for a while after their last use.
    static std::shared_ptr<const Texture> Rasterize(const TextRasterRequest& request);
    static void ClearCache();

    // Where the covered pixels of a picture lie (alpha above a faint edge), in its pixels; empty
    // when none is.
    struct Ink
    {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static Ink InkOf(const Image& pixels);

private:
    TextRasterRequest RequestFor(const UIDrawContext& context) const;
    bool Inside(const Texture& texture, float widthPixels, float heightPixels) const;

    mutable TextRasterRequest last_;
    mutable int lastSize_ = 0;
    mutable int lastRoomHeight_ = -1;
    mutable int generation_ = -1;
    mutable std::shared_ptr<const Texture> texture_;
};
