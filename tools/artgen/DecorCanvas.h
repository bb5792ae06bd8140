#pragma once
// A scratch picture for one decoration: drawn around a ground point, then outlined, given a
// soft contact shadow and trimmed. The ground point becomes the sprite's pivot, so decorations
// sort by where they stand.
#include "tools/artgen/IsoPen.h"
#include "tools/artgen/SpriteArt.h"

#include <string>
#include <vector>

class DecorCanvas
{
public:
    DecorCanvas();

    Painter& Paint() { return m_paint; }
    IsoPen& Iso() { return m_iso; }
    // The ground point in canvas pixels.
    int X() const { return static_cast<int>(m_ox); }
    int Y() const { return static_cast<int>(m_oy); }

    // A translucent ellipse of light (canvas pixels) laid after the outline on the pixels the
    // drawing left empty, so lamps glow and light pools on the ground without an outline.
    void Glow(double cx, double cy, double rx, double ry, Rgba8 c);

    // Outline, then a shadow ellipse (radii in cells, 0 for none) under the outline.
    SpriteArt Finish(const std::string& name, double shadowU = 0, double shadowV = 0);

private:
    struct GlowSpot
    {
        double cx, cy, rx, ry;
        Rgba8 c;
    };
    std::vector<GlowSpot> m_glows;
    double m_ox = 160, m_oy = 230;
    Image m_image;
    Painter m_paint;
    IsoPen m_iso;
};
