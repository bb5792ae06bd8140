/*
 * Measures, cuts, shrinks, rings and fills pictures pixel by pixel. OpaqueBounds finds the box
 * that Crop can cut out, and Shrink then makes the cut fit a given size. These return new values
 * and leave their input alone, while Outline and FillRect paint into the picture they are given.
 * Nothing is kept between calls.
 */
#include "tools/levelc/PictureOps.h"

#include <algorithm>
#include <cmath>

PictureBox PictureOps::OpaqueBounds(const Image& image)
{
    // The corners start inside out, so the first covered pixel sets all four edges and x1 stays -1
    // when there is none.
    int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).a > 0)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    // The edges are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

PictureBox PictureOps::Union(const PictureBox& a, const PictureBox& b)
{
    // An empty box still has an x and y, which must not stretch the other box towards them.
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Image PictureOps::Crop(const Image& image, const PictureBox& box)
{
    Image out(std::max(box.w, 0), std::max(box.h, 0));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.At(x, y) = image.Get(box.x + x, box.y + y);
    return out;
}

Image PictureOps::Shrink(const Image& image, int width, int height)
{
    if (image.Empty() || width <= 0 || height <= 0)
        return Image(std::max(width, 0), std::max(height, 0));
    // One factor for both axes keeps the proportions, and the 1.0 stops a small picture from being
    // enlarged: 200 x 100 into 100 x 100 gives factor 2 and a 100 x 50 result.
    const double factor = std::max(
        {static_cast<double>(image.Width()) / width, static_cast<double>(image.Height()) / height, 1.0});
    const int w = std::max(1, static_cast<int>(std::ceil(image.Width() / factor)));
    const int h = std::max(1, static_cast<int>(std::ceil(image.Height() / factor)));
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Neighbouring pixels share a border, so no source column is skipped or counted twice:
            // at factor 2.5, pixel 0 covers columns 0 and 1, pixel 1 covers 2 to 4.
            const int sx0 = static_cast<int>(x * factor), sx1 = static_cast<int>((x + 1) * factor);
            const int sy0 = static_cast<int>(y * factor), sy1 = static_cast<int>((y + 1) * factor);
            double r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = sy0; sy < std::max(sy1, sy0 + 1); ++sy)
                for (int sx = sx0; sx < std::max(sx1, sx0 + 1); ++sx)
                {
                    const Rgba8 p = image.Get(sx, sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++count;
                }
            // Half covered or more counts as inside; the colour is what covers it.
            if (a < 127.5 * count)
                continue;
            // The coverage test above has already dropped a == 0, so this cannot divide by zero.
            auto channel = [a](double sum) { return static_cast<std::uint8_t>(std::lround(sum / a)); };
            out.At(x, y) = {channel(r), channel(g), channel(b), 255};
        }
    return out;
}

void PictureOps::Outline(Image& image, Rgba8 colour)
{
    // Neighbours are read from an untouched copy; otherwise fresh ring pixels would count as
    // picture and the ring would spread. Only the four direct neighbours count, not diagonals.
    const Image source = image;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            if (source.At(x, y).a > 0)
                continue;
            const bool touches = source.Get(x - 1, y).a > 0 || source.Get(x + 1, y).a > 0 ||
                                 source.Get(x, y - 1).a > 0 || source.Get(x, y + 1).a > 0;
            if (touches)
                image.At(x, y) = colour;
        }
}

void PictureOps::FillRect(Image& image, const PictureBox& box, Rgba8 colour)
{
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            image.Set(x, y, colour);
}
