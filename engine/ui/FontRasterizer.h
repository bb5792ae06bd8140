#pragma once
// Turns a text into a picture: white glyphs whose alpha is their coverage, so a draw tints them
// with the text's colour. The program installs one (the SDL backend's, reading system fonts);
// without one, texts draw nothing.
#include "engine/image/Image.h"

#include <memory>
#include <string>

struct TextRasterRequest
{
    std::string text; // UTF-8; "\n" breaks lines
    int pixelSize = 32;
    // Lines wrap at this many pixels; 0 never wraps.
    int maxWidth = 0;
    // 0 left, 1 centre, 2 right: how lines sit against each other.
    int horizontalAlign = 0;
    float lineSpacing = 1;
    // Never the pixel face, so that a short label reads like the sentence beside it.
    bool smoothFace = false;

    bool operator==(const TextRasterRequest&) const = default;
};

class FontRasterizer
{
public:
    virtual ~FontRasterizer() = default;
    virtual Image Render(const TextRasterRequest& request) = 0;

    // Answers the rasteriser it replaced.
    static std::shared_ptr<FontRasterizer> SetCurrent(std::shared_ptr<FontRasterizer> rasterizer);
    static FontRasterizer* Current();
    // Counts installs, so texts drawn with an earlier rasteriser draw again.
    static int Generation();
};
