#pragma once
// Small picture operations for composing the pack cards and the contact sheet.
#include "engine/image/Image.h"

struct PictureBox
{
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

class PictureOps
{
public:
    // The smallest box holding every pixel with any alpha; empty for a clear picture.
    static PictureBox OpaqueBounds(const Image& image);
    static PictureBox Union(const PictureBox& a, const PictureBox& b);
    static Image Crop(const Image& image, const PictureBox& box);
    // Shrinks by a whole or fractional factor so that it fits width x height, each pixel the
    // alpha-weighted average of the pixels it covers. Alpha is then snapped to on or off, so
    // the small picture keeps hard pixel edges.
    static Image Shrink(const Image& image, int width, int height);
    // A one-pixel ring of `colour` around every opaque region.
    static void Outline(Image& image, Rgba8 colour);
    // Fills a rectangle, clipped.
    static void FillRect(Image& image, const PictureBox& box, Rgba8 colour);
};
