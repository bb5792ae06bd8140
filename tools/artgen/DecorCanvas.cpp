#include "tools/artgen/DecorCanvas.h"

#include "tools/artgen/IsoGeometry.h"

DecorCanvas::DecorCanvas() : m_image(320, 280), m_paint(m_image), m_iso(m_paint, m_ox, m_oy) {}

SpriteArt DecorCanvas::Finish(const std::string& name, double shadowU, double shadowV)
{
    m_paint.Outline();
    if (shadowU > 0 && shadowV > 0)
    {
        // Shadows fall a little to the lower right, away from the light.
        Image shadow(m_image.Width(), m_image.Height());
        Painter(shadow).Ellipse(m_ox + 3, m_oy + 1, shadowU * IsoGeometry::kStepX,
                                shadowV * IsoGeometry::kStepY, Rgba8{30, 24, 40, 70});
        for (int y = 0; y < m_image.Height(); ++y)
            for (int x = 0; x < m_image.Width(); ++x)
                if (m_image.At(x, y).a == 0)
                    m_image.At(x, y) = shadow.At(x, y);
    }
    return SpriteArt::WithPixelPivot(name, m_image, m_ox, m_oy).Trimmed();
}
