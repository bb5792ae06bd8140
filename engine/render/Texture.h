#pragma once
// A picture page held in memory (an atlas page, a rendered text, a generated picture) that
// sprites cut their rectangles from. Pages never change once made, so backends may cache them.
#include "engine/image/Image.h"

#include <cstdint>
#include <memory>
#include <string>

// Pixel rectangle of a page: top-left corner, y down.
struct PixelRect
{
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class Texture
{
public:
    explicit Texture(Image pixels, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Image& Pixels() const { return pixels_; }
    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    const std::string& Name() const { return name_; }
    // Unique for the run; backends key their uploaded copies by it.
    std::uint64_t Id() const { return id_; }

    // The grey look of the page, made on first request and kept (atlases ask at load time).
    const std::shared_ptr<const Texture>& GreyCopy() const;

    // Luminance lifted toward light grey, alpha kept, so a grey picture still reads.
    static Image MakeGrey(const Image& source);

private:
    Image pixels_;
    std::string name_;
    std::uint64_t id_;
    mutable std::shared_ptr<const Texture> grey_;
};
