#include "tools/artgen/DecorCanvas.h"

#include "tools/artgen/IsoGeometry.h"

namespace
{
// Copies the layer's pixels onto the pixels of the target that are still empty.
void UnderLay(Image& target, const Image& layer)
{
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.At(x, y).a == 0)
                target.At(x, y) = layer.At(x, y);
}
} // namespace

DecorCanvas::DecorCanvas() : m_image(320, 280), m_paint(m_image), m_iso(m_paint, m_ox, m_oy) {}

void DecorCanvas::Glow(double cx, double cy, double rx, double ry, Rgba8 c)
{
    m_glows.push_back({cx, cy, rx, ry, c});
}

SpriteArt DecorCanvas::Finish(const std::string& name, double shadowU, double shadowV)
{
    m_paint.Outline();
    if (!m_glows.empty())
    {
        Image light(m_image.Width(), m_image.Height());
        Painter paint(light);
        for (const GlowSpot& g : m_glows)
            paint.Ellipse(g.cx, g.cy, g.rx, g.ry, g.c);
        UnderLay(m_image, light);
    }
    if (shadowU > 0 && shadowV > 0)
    {
        // Shadows fall a little to the lower right, away from the light.
        Image shadow(m_image.Width(), m_image.Height());
        Painter(shadow).Ellipse(m_ox + 3, m_oy + 1, shadowU * IsoGeometry::kStepX,
                                shadowV * IsoGeometry::kStepY, Rgba8{30, 24, 40, 70});
        UnderLay(m_image, shadow);
    }
    return SpriteArt::WithPixelPivot(name, m_image, m_ox, m_oy).Trimmed();
}
