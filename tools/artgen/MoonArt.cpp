#include "tools/artgen/MoonArt.h"

#include "tools/artgen/DecorCanvas.h"
#include "tools/artgen/IsoGeometry.h"
#include "tools/artgen/MoonCraftArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kFlat = IsoGeometry::kStepY / IsoGeometry::kStepX;

// The stepped light of a sphere's normal, light from the upper left and front as on every ball.
Rgba8 SphereTone(double nx, double ny, const Ramp& ramp)
{
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    const double light = -0.55 * nx - 0.6 * ny + 0.58 * nz;
    return light > 0.62 ? ramp.light : light > 0.2 ? ramp.base : light > -0.25 ? ramp.shade : ramp.deep;
}

// A dome standing on the ground: the upper half of a ball whose foot is the ground ellipse
// around (cx, groundY), so its front rim curves down towards the viewer.
void Hemisphere(Painter& p, double cx, double groundY, double r, const Ramp& ramp)
{
    for (int y = static_cast<int>(groundY - r) - 1; y <= static_cast<int>(groundY + r * kFlat) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
        {
            const double nx = (x + 0.5 - cx) / r, dy = y + 0.5 - groundY;
            const double ny = dy < 0 ? dy / r : 0.0;
            const double foot = dy < 0 ? 0.0 : dy / (r * kFlat);
            if (nx * nx + ny * ny > 1.0 || nx * nx + foot * foot > 1.0)
                continue;
            p.Dot(x, y, SphereTone(nx, ny, ramp));
        }
}

// Whether a pixel lies inside the dome Hemisphere() draws.
bool InHemisphere(int x, int y, double cx, double groundY, double r)
{
    const double nx = (x + 0.5 - cx) / r, dy = y + 0.5 - groundY;
    if (dy < 0)
        return nx * nx + (dy / r) * (dy / r) <= 1.0;
    const double foot = dy / (r * kFlat);
    return nx * nx + foot * foot <= 1.0;
}

// A meridian of a dome: the ellipse arc from the left foot over the top at horizontal radius k·r.
void Meridian(Painter& p, double cx, double groundY, double r, double k, Rgba8 c)
{
    for (int y = static_cast<int>(groundY - r); y <= static_cast<int>(groundY); ++y)
    {
        const double t = (groundY - y - 0.5) / r;
        if (t > 1)
            continue;
        const double half = k * r * std::sqrt(1 - t * t);
        p.Dot(static_cast<int>(std::lround(cx - half)), y, c);
        p.Dot(static_cast<int>(std::lround(cx + half)) - 1, y, c);
    }
}

SpriteArt HabDome(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 white = pal["snow"], lit = pal["amber"];
    // The skirt is wrapped in gold foil against the sun, its crinkles catching the light.
    const Ramp foil = MakeRamp(pal["honey"]);
    p.Column(x, y - 6, y, 22, 12.7, foil, foil.base);
    for (int k = -3; k <= 2; ++k)
        p.Rect(x + k * 7 - 1, y + 2 - std::abs(k), 1, 4, k < 0 ? foil.light : foil.shade);
    Hemisphere(p, x, y - 6, 21, {white, Darker(white, 0.06), Darker(white, 0.18), Darker(white, 0.32)});
    // A ring of round windows lit from inside, a hatch facing the viewer's left and a mast
    // with a red light.
    for (int k = -2; k <= 2; ++k)
    {
        const double wx = x + k * 7, wy = y - 17 + (k * k) / 2.0;
        p.Ellipse(wx, wy, 2.2, 2.2, pal["slate"]);
        p.Ellipse(wx, wy, 1.5, 1.5, k > 0 ? Darker(lit, 0.15) : lit);
    }
    iso.LeftFace(-0.2, -0.04, 0.36, 0, 13, pal["slate"]);
    iso.LeftFace(-0.17, -0.07, 0.36, 0, 10, Darker(lit, 0.2));
    p.Rect(x + 6, y - 36, 1, 10, pal["slate"]);
    p.Rect(x + 5, y - 38, 3, 2, pal["cherry"]);
    c.Glow(x + 6, y - 37, 4, 4, Rgba8{206, 36, 64, 80});
    return c.Finish("hab_dome", 0.38, 0.3);
}

// The glass dome of the farm: rows of green plants seen through panes tinted by the glass.
SpriteArt Greenhouse(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const double r = 52, base = y - 8;
    p.Column(x, base, y, 54, 31, MakeRamp(pal["honey"]), pal["honey"]);
    const Ramp glass = MakeRamp(Lighter(pal["ice"], 0.2));
    Hemisphere(p, x, base, r, glass);
    // Plants inside, back rows higher up the picture; lit leaves and fruit on some.
    const Ramp leaves = MakeRamp(pal["grass"]), pale = MakeRamp(pal["meadow"]);
    for (int row = 0; row < 7; ++row)
        for (int k = -5; k <= 5; ++k)
        {
            const double px = x + k * 10 + (row % 2) * 5, py = base - 24 + row * 8;
            if (!InHemisphere(static_cast<int>(px), static_cast<int>(py - 4), x, base, r - 7) ||
                (row >= 5 && std::abs(k) <= 1))
                continue;
            p.Ball(px, py - 3, 5, 5 + (k + row + 9) % 3, (k + row + 9) % 3 ? leaves : pale);
            const int fx = static_cast<int>(px), fy = static_cast<int>(py);
            if ((k + 2 * row + 12) % 3 == 0)
                p.Rect(fx, fy - 5, 2, 2, pal["cherry"]);
            if ((k + row + 12) % 4 == 1)
                p.Rect(fx - 3, fy - 7, 2, 2, pal["lemon"]);
        }
    // The panes lighten what is behind them; the frame runs over them in white.
    Image& img = p.Target();
    for (int yy = static_cast<int>(base - r); yy <= static_cast<int>(base + r * kFlat); ++yy)
        for (int xx = static_cast<int>(x - r); xx <= static_cast<int>(x + r); ++xx)
            if (InHemisphere(xx, yy, x, base, r))
            {
                const Rgba8 under = img.At(xx, yy);
                img.At(xx, yy) = MixColor(under, glass.light, yy < base - r * 0.55 ? 0.4 : 0.12);
            }
    for (double k : {0.35, 0.72})
        Meridian(p, x, base, r, k, pal["snow"]);
    for (double t : {0.45, 0.8})
    {
        const int ry = static_cast<int>(base - r * t);
        const double half = r * std::sqrt(1 - t * t);
        p.Rect(static_cast<int>(x - half), ry, static_cast<int>(half * 2), 1, pal["snow"]);
    }
    // The airlock door on the front rim.
    p.Rect(x - 5, y + 8, 11, 14, pal["slate"]);
    p.Rect(x - 4, y + 9, 9, 13, pal["amber"]);
    p.Rect(x, y + 9, 1, 13, pal["slate"]);
    c.Glow(x, y + 22, 14, 5, Rgba8{255, 198, 100, 70});
    return c.Finish("greenhouse_dome", 0.9, 0.9);
}

// One cell of the ribbed tube that joins the domes; it reaches a little into the next cells
// so that it meets the domes on both ends.
SpriteArt Tube(const Palette& pal, bool alongX)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 white = pal["snow"], rib = pal["honey"];
    const double w = 0.14, h0 = 2, h1 = 14, reach = 0.62;
    auto box = [&](double a0, double a1, double across, double lo, double hi, Rgba8 col)
    {
        if (alongX)
            iso.Box(a0, -across, a1, across, lo, hi, col);
        else
            iso.Box(-across, a0, across, a1, lo, hi, col);
    };
    // A rounded section: a full body and a narrower crown, lit on top.
    box(-reach, reach, w, h0, h1 - 3, Darker(white, 0.04));
    box(-reach, reach, w * 0.65, h1 - 3, h1, white);
    // Seams between the segments, flush with the skin.
    for (double a : {-0.25, 0.25})
    {
        box(a - 0.015, a + 0.015, w + 0.002, h0, h1 - 3, rib);
        box(a - 0.015, a + 0.015, w * 0.65 + 0.002, h1 - 3, h1, rib);
    }
    // A porthole on the face towards the viewer's left, lit from inside.
    if (alongX)
        iso.LeftFace(-0.06, 0.06, w + 0.002, 5, 9, pal["amber"]);
    else
        iso.RightFace(-0.06, 0.06, w + 0.002, 5, 9, Darker(pal["amber"], 0.15));
    return c.Finish(alongX ? "moon_tube_x" : "moon_tube_y");
}

// Two panels on a post, tilted up to the sun, blue cells between bright frame lines.
SpriteArt SolarPanel(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 cell = pal["solar"], frame = pal["snow"];
    for (double u : {-0.2, 0.2})
    {
        iso.Box(u - 0.02, -0.02, u + 0.02, 0.02, 0, 12, pal["slate"]);
        // The panel's corners: its front edge low, its back edge high.
        const double u0 = u - 0.19, u1 = u + 0.19;
        const PointF a = iso.At(u0, 0.24, 8), b = iso.At(u1, 0.24, 8), d = iso.At(u1, -0.24, 22),
                     e = iso.At(u0, -0.24, 22);
        p.Polygon({a, b, d, e}, frame);
        const auto lerp = [](PointF q, PointF r, double t) {
            return PointF{q.x + (r.x - q.x) * t, q.y + (r.y - q.y) * t};
        };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
            {
                const double s0 = (i + 0.12) / 3, s1 = (i + 0.88) / 3, t0 = (j + 0.12) / 3,
                             t1 = (j + 0.88) / 3;
                const PointF q0 = lerp(lerp(a, b, s0), lerp(e, d, s0), t0),
                             q1 = lerp(lerp(a, b, s1), lerp(e, d, s1), t0),
                             q2 = lerp(lerp(a, b, s1), lerp(e, d, s1), t1),
                             q3 = lerp(lerp(a, b, s0), lerp(e, d, s0), t1);
                p.Polygon({q0, q1, q2, q3}, (i + j) % 2 ? cell : MixColor(cell, pal["sky"], 0.3));
            }
        const PointF glint = lerp(lerp(a, b, 0.2), lerp(e, d, 0.2), 0.8);
        p.Dot(static_cast<int>(glint.x), static_cast<int>(glint.y), Lighter(cell, 0.7));
    }
    return c.Finish("solar_panel", 0.36, 0.26);
}

// The radio telescope: a white bowl on a turning head, looking up to the upper left.
SpriteArt RadarDish(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 white = pal["snow"];
    iso.Box(-0.3, -0.3, 0.3, 0.3, 0, 6, pal["ash"]);
    p.Column(x, y - 30, y - 6, 5, 2.5, MakeRamp(pal["stone"]), pal["stone"]);
    iso.Box(-0.08, -0.08, 0.08, 0.08, 30, 38, pal["pumpkin"]);
    // The bowl: a tilted ellipse, its rim in light, its inside stepping into shade downwards.
    const double cx = x - 3, cy = y - 58, rx = 30, ry = 18, tilt = -0.5;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    std::vector<PointF> rim;
    for (int k = 0; k < 40; ++k)
    {
        const double a = k * 2 * 3.14159265 / 40, ex = rx * std::cos(a), ey = ry * std::sin(a);
        rim.push_back({cx + ex * ct - ey * st, cy + ex * st + ey * ct});
    }
    const std::vector<PointF> back{rim[0], rim[10], rim[20], rim[25], rim[30], rim[35]};
    p.Polygon(rim, Darker(white, 0.3));
    for (std::size_t k = 0; k < rim.size(); ++k)
        rim[k] = {cx + (rim[k].x - cx) * 0.86 + 1, cy + (rim[k].y - cy) * 0.86 + 1};
    p.Polygon(rim, Darker(white, 0.08));
    for (std::size_t k = 0; k < rim.size(); ++k)
        rim[k] = {cx + (rim[k].x - cx) * 0.6 + 2, cy + (rim[k].y - cy) * 0.6 + 2};
    p.Polygon(rim, white);
    // Three struts hold the feed in front of the bowl.
    const int fx = static_cast<int>(cx) - 10, fy = static_cast<int>(cy) - 12;
    for (const PointF& q : {back[0], back[2], back[4]})
        p.Line(fx, fy, static_cast<int>(q.x * 0.5 + cx * 0.5), static_cast<int>(q.y * 0.5 + cy * 0.5),
               pal["slate"]);
    p.Rect(fx - 2, fy - 2, 4, 4, pal["coal"]);
    p.Rect(fx - 1, fy - 1, 2, 2, pal["cherry"]);
    c.Glow(fx, fy, 5, 5, Rgba8{206, 36, 64, 90});
    return c.Finish("radar_dish", 0.34, 0.3);
}

// Two upright tanks of fuel in a frame, white with an orange band.
SpriteArt FuelTanks(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.36, -0.2, 0.36, 0.2, 0, 3, pal["lemon"]);
    const Ramp white = MakeRamp(pal["snow"]);
    for (double u : {-0.18, 0.18})
    {
        const PointF f = iso.At(u, 0, 3);
        const int fx = static_cast<int>(f.x), fy = static_cast<int>(f.y);
        p.Column(f.x, f.y - 28, f.y, 9, 5, white, white.light);
        p.Ball(f.x, f.y - 28, 9, 6, white);
        for (auto [top, band] : {std::pair{16, pal["pumpkin"]}, {24, pal["cherry"]}})
        {
            p.Rect(fx - 9, fy - top, 19, 3, band);
            p.Rect(fx + 4, fy - top, 6, 3, Darker(band, 0.25));
        }
    }
    const PointF pipe = iso.At(0.05, 0.2, 6);
    p.Rect(static_cast<int>(pipe.x) - 8, static_cast<int>(pipe.y) - 2, 16, 2, pal["stone"]);
    return c.Finish("fuel_tanks", 0.4, 0.26);
}

// A drill tower over the ice in a crater's shade, its cut blocks beside it.
SpriteArt IceDrill(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 steel = pal["honey"];
    iso.Box(-0.3, -0.3, 0.3, 0.3, 0, 5, pal["slate"]);
    iso.Top(-0.14, -0.14, 0.14, 0.14, 5, pal["ice"]);
    // Four legs leaning in to a crown, with cross braces.
    const PointF crown = iso.At(0, 0, 58);
    for (auto [u, v] : {std::pair{-0.24, -0.24}, {0.24, -0.24}, {-0.24, 0.24}, {0.24, 0.24}})
    {
        const PointF f = iso.At(u, v, 5);
        const Rgba8 col = u > 0 ? Darker(steel, 0.3) : steel;
        p.Line(static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(crown.x),
               static_cast<int>(crown.y), col);
        p.Line(static_cast<int>(f.x) + 1, static_cast<int>(f.y), static_cast<int>(crown.x) + 1,
               static_cast<int>(crown.y), col);
    }
    for (double h : {22.0, 40.0})
    {
        const double k = 0.24 * (1 - h / 58);
        const PointF l = iso.At(-k, k, h), r = iso.At(k, -k, h), f = iso.At(k, k, h);
        p.Line(static_cast<int>(l.x), static_cast<int>(l.y), static_cast<int>(f.x), static_cast<int>(f.y),
               steel);
        p.Line(static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(r.x), static_cast<int>(r.y),
               Darker(steel, 0.3));
    }
    p.Rect(static_cast<int>(crown.x) - 1, static_cast<int>(crown.y) - 4, 3, 50, pal["stone"]);
    p.Rect(static_cast<int>(crown.x) - 4, static_cast<int>(crown.y) - 6, 9, 4, pal["cherry"]);
    p.Rect(static_cast<int>(crown.x) - 2, static_cast<int>(crown.y) - 8, 5, 2, pal["lemon"]);
    c.Glow(crown.x, crown.y - 4, 10, 8, Rgba8{255, 198, 100, 80});
    // Blocks of ice dug out, pale blue.
    iso.Box(0.3, 0.12, 0.46, 0.28, 0, 8, pal["ice"]);
    iso.Box(0.28, 0.32, 0.42, 0.46, 0, 6, Lighter(pal["ice"], 0.2));
    return c.Finish("ice_drill", 0.36, 0.3);
}

// A thin lattice mast with dishes and a blinking tip.
SpriteArt RadioMast(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    iso.Box(-0.12, -0.12, 0.12, 0.12, 0, 4, pal["slate"]);
    for (int h = 4; h < 74; h += 6)
    {
        p.Line(x - 2, y - h, x + 2, y - h - 6, pal["stone"]);
        p.Line(x + 2, y - h, x - 2, y - h - 6, pal["stone"]);
    }
    for (int h = 4; h < 80; h += 8)
    {
        const Rgba8 band = (h / 8) % 2 ? pal["cherry"] : pal["snow"];
        const int len = std::min(8, 80 - h);
        p.Rect(x - 3, y - h - len, 1, len, band);
        p.Rect(x + 3, y - h - len, 1, len, Darker(band, 0.3));
    }
    p.Ball(x - 7, y - 50, 4, 5, MakeRamp(pal["snow"]));
    p.Ball(x + 7, y - 64, 3, 4, MakeRamp(pal["snow"]));
    p.Rect(x - 1, y - 86, 3, 6, pal["cherry"]);
    c.Glow(x + 0.5, y - 83, 5, 5, Rgba8{206, 36, 64, 90});
    return c.Finish("radio_mast", 0.16, 0.12);
}
// The observatory: a white drum under a turning dome, its slit open and the telescope out.
SpriteArt Observatory(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 white = pal["snow"];
    p.Column(x, y - 22, y, 20, 11.5, MakeRamp(pal["honey"]), pal["honey"]);
    p.Rect(x - 20, y - 12, 41, 2, pal["rust"]);
    Hemisphere(p, x, y - 22, 19, {white, Darker(white, 0.06), Darker(white, 0.18), Darker(white, 0.32)});
    // The slit runs from the crown down the lit side; the tube looks out of it to the upper left.
    p.Polygon({{x - 3.0, y - 41.0}, {x + 2.0, y - 41.0}, {x - 6.0, y - 24.0}, {x - 12.0, y - 26.0}},
              pal["navy"]);
    for (auto [dx, dy] : {std::pair{-2, -38}, {-6, -32}, {-9, -27}})
        p.Dot(x + dx, y + dy, pal["snow"]);
    p.Polygon({{x - 6.0, y - 31.0}, {x - 2.0, y - 34.0}, {x - 14.0, y - 50.0}, {x - 18.0, y - 47.0}},
              pal["snow"]);
    p.Polygon({{x - 14.0, y - 50.0}, {x - 18.0, y - 47.0}, {x - 19.0, y - 49.0}, {x - 15.0, y - 52.0}},
              pal["cherry"]);
    p.Rect(x + 8, y - 9, 6, 9, pal["slate"]);
    p.Rect(x + 9, y - 8, 4, 8, Darker(pal["amber"], 0.15));
    return c.Finish("observatory", 0.36, 0.3);
}

// The rover hangar over two cells along x: a vaulted shed of ribbed panels, its door open at the
// front end.
SpriteArt RoverHangar(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 skin = pal["gravel"];
    const double u0 = -0.85, u1 = 0.85, s = 0.4, high = 34;
    const auto rise = [&](double v) { return high * std::sqrt(std::max(0.0, 1 - (v / s) * (v / s))); };
    iso.Box(u0, -s, u1, s, 0, 3, pal["pumpkin"]);
    constexpr int kStrips = 10;
    for (int i = 0; i < kStrips; ++i)
    {
        const double v0 = -s + 2 * s * i / kStrips, v1 = v0 + 2 * s / kStrips, mid = (v0 + v1) / 2;
        const Rgba8 tone = mid < -0.15  ? Lighter(skin, 0.3)
                           : mid < 0.15 ? Lighter(skin, 0.12)
                                        : Darker(skin, 0.1);
        p.Polygon({iso.At(u0, v0, rise(v0) + 3), iso.At(u1, v0, rise(v0) + 3), iso.At(u1, v1, rise(v1) + 3),
                   iso.At(u0, v1, rise(v1) + 3)},
                  tone);
    }
    for (double u = u0 + 0.2; u < u1; u += 0.3)
        for (int i = 0; i < kStrips; ++i)
        {
            const double v0 = -s + 2 * s * i / kStrips, v1 = v0 + 2 * s / kStrips;
            const PointF a = iso.At(u, v0, rise(v0) + 3), b = iso.At(u, v1, rise(v1) + 3);
            p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
                   Darker(skin, 0.2));
        }
    // The front end: an arch facing down-right, with the open door and a lamp over it.
    std::vector<PointF> end;
    for (int i = 0; i <= 16; ++i)
    {
        const double v = -s + 2 * s * i / 16;
        end.push_back(iso.At(u1, v, rise(v) + 3));
    }
    p.Polygon(end, Darker(skin, 0.3));
    std::vector<PointF> door;
    for (int i = 0; i <= 12; ++i)
    {
        const double v = -s * 0.7 + 1.4 * s * i / 12;
        door.push_back(iso.At(u1, v, rise(v) * 0.75 + 3));
    }
    // Lit from inside: the bright back wall over the darker floor.
    p.Polygon(door, pal["amber"]);
    p.Polygon(
        {iso.At(u1, -s * 0.7, 3), iso.At(u1, s * 0.7, 3), iso.At(u1, s * 0.7, 9), iso.At(u1, -s * 0.7, 9)},
        Darker(pal["amber"], 0.3));
    const PointF lamp = iso.At(u1, 0, high + 1);
    p.Rect(static_cast<int>(lamp.x) - 1, static_cast<int>(lamp.y) - 1, 3, 2, pal["lemon"]);
    const PointF sill = iso.At(u1 + 0.05, 0, 0);
    c.Glow(sill.x, sill.y, 18, 8, Rgba8{255, 198, 100, 70});
    return c.Finish("rover_hangar", 0.9, 0.5);
}
} // namespace

std::vector<SpriteArt> MoonArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out{HabDome(pal),    Greenhouse(pal),  Tube(pal, true), Tube(pal, false),
                               SolarPanel(pal), RadarDish(pal),   FuelTanks(pal),  IceDrill(pal),
                               RadioMast(pal),  Observatory(pal), RoverHangar(pal)};
    for (SpriteArt& craft : MoonCraftArt::Build(pal))
        out.push_back(std::move(craft));
    return out;
}
