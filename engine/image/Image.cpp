/*
 * Stores pixels in one row-by-row array and offers copying, blending and enlarging on top of it.
 * Blit and Draw walk the source and drop each pixel that falls outside the target.
 */
#include "engine/image/Image.h"

#include <algorithm>

// Negative sizes become 0. The pixel count uses the clamped members, which works because they are
// declared before m_pixels.
Image::Image(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height)
{
}

void Image::Set(int x, int y, Rgba8 c)
{
    if (Contains(x, y))
        At(x, y) = c;
}

Rgba8 Image::Get(int x, int y) const
{
    return Contains(x, y) ? At(x, y) : Rgba8::Clear();
}

void Image::Fill(Rgba8 c)
{
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

void Image::Blit(const Image& src, int x, int y)
{
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            Set(x + sx, y + sy, src.At(sx, sy));
}

namespace
{
// Straight (non-premultiplied) alpha-over of one channel, rounded.
std::uint8_t Mix(int over, int under, int overA, int underA, int outA)
{
    // White at alpha 128 over opaque black has outA 255, and each colour channel comes out as 128.
    const int num = over * overA * 255 + under * underA * (255 - overA);
    const int den = outA * 255;
    return static_cast<std::uint8_t>((num + den / 2) / den);
}
} // namespace

void Image::Draw(const Image& src, int x, int y)
{
    for (int sy = 0; sy < src.Height(); ++sy)
    {
        for (int sx = 0; sx < src.Width(); ++sx)
        {
            const Rgba8 s = src.At(sx, sy);
            if (s.a == 0 || !Contains(x + sx, y + sy))
                continue;
            Rgba8& d = At(x + sx, y + sy);
            if (s.a == 255 || d.a == 0)
            {
                d = s;
                continue;
            }
            // The source alpha is at least 1 here, so outA is not zero and Mix can divide by it.
            const int outA = s.a + d.a * (255 - s.a) / 255;
            d = {Mix(s.r, d.r, s.a, d.a, outA), Mix(s.g, d.g, s.a, d.a, outA), Mix(s.b, d.b, s.a, d.a, outA),
                 static_cast<std::uint8_t>(outA)};
        }
    }
}

Image Image::Scaled(int factor) const
{
    factor = std::max(factor, 1);
    Image out(m_width * factor, m_height * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.At(x, y) = At(x / factor, y / factor);
    return out;
}
