/*
 * Holds an immutable picture under a run-wide id and derives its light grey variant, which is a
 * Texture of its own with its own id.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
std::uint64_t g_nextTextureId = 1;

// Where grey pictures are pulled to, and how far: dark parts end mid-grey, light parts near white.
constexpr float kLightGrey = 0.86f;
constexpr float kLift = 0.45f;
} // namespace

Texture::Texture(Image pixels, std::string name)
    : pixels_(std::move(pixels)), name_(std::move(name)), id_(g_nextTextureId++)
{
}

// The copy is kept in a mutable member, so a const page can fill it in; later calls return the
// same object.
const std::shared_ptr<const Texture>& Texture::GreyCopy() const
{
    if (!grey_)
        grey_ = std::make_shared<const Texture>(MakeGrey(pixels_), name_ + " (grey)");
    return grey_;
}

Image Texture::MakeGrey(const Image& source)
{
    Image grey(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
        {
            const Rgba8 c = source.At(x, y);
            const float luminance = (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f;
            // Moves the luminance 45% of the way to 0.86: black becomes 0.387, stored as 99, and
            // white becomes 0.937, stored as 239.
            const float lifted = luminance + (kLightGrey - luminance) * kLift;
            const auto v = static_cast<std::uint8_t>(std::clamp(std::lround(lifted * 255.0f), 0L, 255L));
            grey.At(x, y) = {v, v, v, c.a};
        }
    return grey;
}
