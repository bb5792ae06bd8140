#pragma once
// An 8-bit RGBA picture held in memory, rows top to bottom.
#include <cstdint>
#include <vector>

struct Rgba8
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
    static constexpr Rgba8 Clear() { return {0, 0, 0, 0}; }
};

class Image
{
public:
    Image() = default;
    // A fully transparent picture of the given size.
    Image(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Unchecked access; callers stay inside the picture.
    Rgba8& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const Rgba8& At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    // Checked access: writes outside are ignored, reads outside give transparent.
    void Set(int x, int y, Rgba8 c);
    Rgba8 Get(int x, int y) const;

    void Fill(Rgba8 c);
    // Copies `src` with its top-left at (x, y), replacing pixels (no blending); clipped.
    void Blit(const Image& src, int x, int y);
    // Copies `src` at (x, y) where `src` is opaque enough: alpha-over blending; clipped.
    void Draw(const Image& src, int x, int y);
    // Nearest-neighbour enlargement by a whole factor.
    Image Scaled(int factor) const;

    const std::vector<Rgba8>& Pixels() const { return m_pixels; }
    bool operator==(const Image&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba8> m_pixels;
};
