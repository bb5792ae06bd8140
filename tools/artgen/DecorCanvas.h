#pragma once
// A scratch picture for one decoration: drawn around a ground point, then outlined, given a
// soft contact shadow and trimmed. The ground point becomes the sprite's pivot, so decorations
// sort by where they stand.
#include "tools/artgen/IsoPen.h"
#include "tools/artgen/SpriteArt.h"

#include <string>

class DecorCanvas
{
public:
    DecorCanvas();

    Painter& Paint() { return m_paint; }
    IsoPen& Iso() { return m_iso; }
    // The ground point in canvas pixels.
    int X() const { return static_cast<int>(m_ox); }
    int Y() const { return static_cast<int>(m_oy); }

    // Outline, then a shadow ellipse (radii in cells, 0 for none) under the outline.
    SpriteArt Finish(const std::string& name, double shadowU = 0, double shadowV = 0);

private:
    double m_ox = 160, m_oy = 230;
    Image m_image;
    Painter m_paint;
    IsoPen m_iso;
};
