#pragma once
// Hard-pixel drawing on an Image: every shape is sampled at pixel centres, never blended, so
// edges stay crisp and identical from run to run.
#include "engine/image/Image.h"

#include <array>
#include <vector>

struct PointF
{
    double x = 0, y = 0;
};

// Four steps of one colour lit from the upper left: light, base, shade, deep shade.
struct Ramp
{
    Rgba8 light, base, shade, deep;
};

Rgba8 Darker(Rgba8 c, double amount);
Rgba8 Lighter(Rgba8 c, double amount);
Rgba8 MixColor(Rgba8 p, Rgba8 q, double t);
Ramp MakeRamp(Rgba8 base);

class Painter
{
public:
    explicit Painter(Image& image) : m_image(image) {}

    Image& Target() { return m_image; }

    void Dot(int x, int y, Rgba8 c) { m_image.Set(x, y, c); }
    void Rect(int x, int y, int w, int h, Rgba8 c);
    void Line(int x0, int y0, int x1, int y1, Rgba8 c);
    void Ellipse(double cx, double cy, double rx, double ry, Rgba8 c);
    // An ellipse shaded as a ball lit from the upper left, in stepped tones of the ramp.
    void Ball(double cx, double cy, double rx, double ry, const Ramp& ramp);
    // An upright cylinder lit from the left: elliptical ends of radii rx, ry, its top end
    // centred at (cx, top) and its bottom end at (cx, bottom).
    void Column(double cx, double top, double bottom, double rx, double ry, const Ramp& ramp, Rgba8 lid);
    // Even-odd fill of a polygon sampled at pixel centres.
    void Polygon(const std::vector<PointF>& points, Rgba8 c);

    // Surrounds every opaque area with a one-pixel outline, a dark shade of the colour it
    // touches, on the transparent pixels next to it.
    void Outline();

private:
    Image& m_image;
};
