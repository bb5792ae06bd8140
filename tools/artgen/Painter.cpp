/*
 * Rasterises simple shapes into the painter's image and derives the shades they use. The curved
 * shapes and Polygon fill a pixel when its centre, at +0.5, lies inside, while Rect and Line work
 * on whole pixels. Coordinates go to Image::Set without clipping here, so points outside the image
 * are left to it. MakeRamp supplies the four tones that Ball and Column choose from. Outline works
 * on the finished picture, so it belongs after the other drawing.
 */
#include "tools/artgen/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
std::uint8_t Clamp(double v)
{
    // Rounds before limiting: 254.5 becomes 255 and -3.2 becomes 0. The bounds are long because
    // std::clamp needs the same type as the result of lround.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Outline ink: a deep, slightly purple shade keeps the outlines warm instead of dead black.
constexpr Rgba8 kInk{38, 28, 44, 255};
} // namespace

Rgba8 Darker(Rgba8 c, double amount)
{
    // Alpha is kept. An amount of 0.25 turns a channel of 200 into 150.
    return {Clamp(c.r * (1 - amount)), Clamp(c.g * (1 - amount)), Clamp(c.b * (1 - amount)), c.a};
}

Rgba8 Lighter(Rgba8 c, double amount)
{
    return {Clamp(c.r + (255 - c.r) * amount), Clamp(c.g + (255 - c.g) * amount),
            Clamp(c.b + (255 - c.b) * amount), c.a};
}

Rgba8 MixColor(Rgba8 p, Rgba8 q, double t)
{
    // t = 0 gives p and t = 1 gives q. Unlike in Darker and Lighter, alpha is blended too.
    return {Clamp(p.r + (q.r - p.r) * t), Clamp(p.g + (q.g - p.g) * t), Clamp(p.b + (q.b - p.b) * t),
            Clamp(p.a + (q.a - p.a) * t)};
}

Ramp MakeRamp(Rgba8 base)
{
    // For a channel of 100 the tones are 143, 100, 80 and 62.
    return {Lighter(base, 0.28), base, Darker(base, 0.2), Darker(base, 0.38)};
}

void Painter::Rect(int x, int y, int w, int h, Rgba8 c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            m_image.Set(i, j, c);
}

void Painter::Line(int x0, int y0, int x1, int y1, Rgba8 c)
{
    // Bresenham's algorithm, with dy kept negative so that one error term serves all directions.
    // Both ends are drawn: (0,0) to (3,1) sets (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true)
    {
        m_image.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once, because both tests must see the error from before either step.
        const int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            y0 += sy;
        }
    }
}

void Painter::Ellipse(double cx, double cy, double rx, double ry, Rgba8 c)
{
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x)
        {
            // The radii are divisors and must not be zero. With cx = 10 and rx = 4, the middle
            // rows fill x = 6 to 13.
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0)
                m_image.Set(x, y, c);
        }
}

void Painter::Ball(double cx, double cy, double rx, double ry, const Ramp& ramp)
{
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x)
        {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            const double d = u * u + v * v;
            // Also keeps the square root below from getting a negative number.
            if (d > 1.0)
                continue;
            // Lambert term of a sphere normal against a light from the upper left and front.
            const double nz = std::sqrt(1.0 - d);
            const double light = -0.55 * u - 0.6 * v + 0.58 * nz;
            // The tones change in hard steps. The centre gives 0.58 and so base; u = v = -0.5
            // gives about 0.98, light; u = v = 0.5 gives about -0.17, shade.
            const Rgba8 c = light > 0.62    ? ramp.light
                            : light > 0.2   ? ramp.base
                            : light > -0.25 ? ramp.shade
                                            : ramp.deep;
            m_image.Set(x, y, c);
        }
}

void Painter::Column(double cx, double top, double bottom, double rx, double ry, const Ramp& ramp, Rgba8 lid)
{
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x)
    {
        const double t = (x + 0.5 - cx) / rx;
        if (t < -1 || t > 1)
            continue;
        // The tone depends only on the horizontal position, which makes vertical bands lit from
        // the left.
        const Rgba8 c = t < -0.45 ? ramp.light : t < 0.25 ? ramp.base : t < 0.7 ? ramp.shade : ramp.deep;
        // The lower rim follows the front half of the bottom ellipse.
        const double drop = ry * std::sqrt(std::max(0.0, 1 - t * t));
        for (int y = static_cast<int>(std::floor(top)); y + 0.5 <= bottom + drop; ++y)
            m_image.Set(x, y, c);
    }
    // The lid comes last because the sides start in a flat row at top, and its front half has to
    // cover them.
    Ellipse(cx, top, rx, ry, lid);
}

void Painter::Polygon(const std::vector<PointF>& points, Rgba8 c)
{
    // Must precede the reads of points[0], which an empty list does not have.
    if (points.size() < 3)
        return;
    double minY = points[0].y, maxY = points[0].y;
    for (const PointF& p : points)
    {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> xs;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
    {
        const double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const PointF a = points[i], b = points[(i + 1) % points.size()];
            // Each edge owns its upper end but not its lower one, so a corner on the scan line is
            // not counted twice where one edge continues the other. Level edges fail both tests,
            // which also avoids a division by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit, so concave shapes are filled correctly too.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        {
            // Pixels whose centre lies inside [left, right]; the 1e-9 keeps exact edges stable.
            const int from = static_cast<int>(std::ceil(xs[i] - 0.5 - 1e-9));
            const int to = static_cast<int>(std::floor(xs[i + 1] - 0.5 + 1e-9));
            for (int x = from; x <= to; ++x)
                m_image.Set(x, y, c);
        }
    }
}

void Painter::Outline()
{
    // Neighbours are read from a copy. In the live image, new ink would count as sprite and spread
    // on across the empty area.
    const Image source = m_image;
    constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
        {
            if (source.At(x, y).a != 0)
                continue;
            for (int k = 0; k < 4; ++k)
            {
                // Neighbours may lie one pixel outside the image, hence Get here and At for the
                // pixel itself. The first filled one, in the order right, left, below, above,
                // tints the ink.
                const Rgba8 n = source.Get(x + kDx[k], y + kDy[k]);
                if (n.a != 0)
                {
                    m_image.At(x, y) = MixColor(n, kInk, 0.78);
                    // The mix also blends alpha, so a half-transparent neighbour would otherwise
                    // leave a see-through outline.
                    m_image.At(x, y).a = 255;
                    break;
                }
            }
        }
}
