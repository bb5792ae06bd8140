/*
 * Draws the garden's plants, people, koi and ground marks from fixed pixel offsets and palette
 * colours. Each sprite function sets up its own canvas, paints around the ground point with later
 * shapes covering earlier ones, and ends with Finish, which outlines, adds any shadow, trims and
 * makes that point the pivot. DecorCanvas serves things that are outlined whole; LayeredCanvas
 * serves those with marks that must stay free of an outline. Scatter supplies irregular placement
 * without keeping state. Build collects the sprites and appends those of GardenBuildingArt.
 */
#include "tools/artgen/GardenArt.h"

#include "tools/artgen/DecorCanvas.h"
#include "tools/artgen/GardenBuildingArt.h"
#include "tools/artgen/IsoGeometry.h"

#include <array>
#include <cmath>
#include <iterator>

namespace
{
// Two pictures around one ground point: the solid one gets the outline, the flat one (rake
// grooves, ripples, fallen petals, the shadow) lies under it unoutlined, so marks drawn on the
// ground stay marks and do not turn into dark blobs.
class LayeredCanvas
{
public:
    Painter& Flat() { return m_flatPaint; }
    Painter& Solid() { return m_solidPaint; }
    int X() const { return static_cast<int>(kOx); }
    int Y() const { return static_cast<int>(kOy); }

    // The ground point (u, v) in cells under the canvas pixel (px, py).
    static void GroundAt(int px, int py, double& u, double& v)
    {
        // Undoes px = kOx + (u - v) * kStepX and py = kOy + (u + v) * kStepY: a is u - v and b is
        // u + v. With a = 0.2 and b = 0.6 that gives u = 0.4 and v = 0.2. The 0.5 samples the
        // middle of the pixel.
        const double a = (px + 0.5 - kOx) / IsoGeometry::kStepX, b = (py + 0.5 - kOy) / IsoGeometry::kStepY;
        u = (a + b) / 2;
        v = (b - a) / 2;
    }

    // Stacks shadow, flat marks and solid shapes in that order, the solid picture winning. The
    // radii are in cells, and 0 in either direction means no shadow.
    SpriteArt Finish(const std::string& name, double shadowU = 0, double shadowV = 0)
    {
        // The outline goes on before the pictures are merged; afterwards it would also run round
        // the flat marks and the shadow.
        m_solidPaint.Outline();
        Image out(m_flat.Width(), m_flat.Height());
        if (shadowU > 0 && shadowV > 0)
            Painter(out).Ellipse(kOx + 3, kOy + 1, shadowU * IsoGeometry::kStepX,
                                 shadowV * IsoGeometry::kStepY, Rgba8{30, 24, 40, 70});
        // Pixels are copied, not blended, so a flat mark replaces the translucent shadow beneath
        // it.
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x)
                if (m_solid.At(x, y).a != 0)
                    out.At(x, y) = m_solid.At(x, y);
                else if (m_flat.At(x, y).a != 0)
                    out.At(x, y) = m_flat.At(x, y);
        return SpriteArt::WithPixelPivot(name, out, kOx, kOy).Trimmed();
    }

private:
    static constexpr double kOx = 160, kOy = 230;
    // The painters below are built from these images, and members are initialised in declaration
    // order, so the images must be declared first.
    Image m_flat{320, 280}, m_solid{320, 280};
    Painter m_flatPaint{m_flat}, m_solidPaint{m_solid};
};

// A cheap, repeatable scatter: the k-th point of a fixed sequence in [0, 1).
double Scatter(int k, int salt)
{
    // The large factor spreads neighbouring k widely. Subtracting the floor also brings negatives
    // into range: -0.25 - (-1) = 0.75. Each use in this file has a salt of its own, 1 to 13, so
    // that the x and y of a point do not follow one another; a new use needs another number.
    const double v = std::sin(k * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// Rake grooves over one cell: straight along x, or in rings round a stone at the centre.
void Rake(LayeredCanvas& c, Rgba8 gravel, bool ringed)
{
    const Rgba8 ridge = Lighter(gravel, 0.55), groove = Darker(gravel, 0.16);
    // The window just bounds the search; the test on u and v cuts the cell's diamond out of it.
    for (int py = c.Y() - 20; py <= c.Y() + 20; ++py)
        for (int px = c.X() - 33; px <= c.X() + 33; ++px)
        {
            double u = 0, v = 0;
            LayeredCanvas::GroundAt(px, py, u, v);
            if (std::abs(u) > 0.5 || std::abs(v) > 0.5)
                continue;
            const double d = std::hypot(u, v);
            const double phase = ringed && d < 0.47 ? d / 0.085 : (v + 0.5) / 0.11;
            const double f = phase - std::floor(phase);
            // The middle stays bare for the stone that RakedRock sets there.
            if (ringed && d < 0.26)
                continue;
            if (f < 0.34)
                c.Flat().Dot(px, py, ridge);
            else if (f < 0.6)
                c.Flat().Dot(px, py, groove);
        }
}

SpriteArt RakedGravel(const Palette& pal)
{
    LayeredCanvas c;
    Rake(c, pal["gravel"], false);
    return c.Finish("gravel_raked");
}

// The stone of a dry garden, moss at its foot, the gravel raked in rings round it.
SpriteArt RakedRock(const Palette& pal)
{
    LayeredCanvas c;
    Rake(c, pal["gravel"], true);
    Painter& p = c.Solid();
    const int x = c.X(), y = c.Y();
    // The moss goes down first so that the stone stands in it and hides its middle.
    p.Ball(x - 1, y - 3, 12, 5, MakeRamp(pal["moss"]));
    p.Polygon({{x - 10.0, y - 2.0},
               {x - 8.0, y - 18.0},
               {x - 1.0, y - 29.0},
               {x + 5.0, y - 22.0},
               {x + 10.0, y - 10.0},
               {x + 9.0, y - 1.0}},
              pal["slate"]);
    // The shaded face reuses the silhouette's right-hand corners; a corner moved in one list has
    // to move in the other.
    p.Polygon({{x - 1.0, y - 29.0},
               {x + 5.0, y - 22.0},
               {x + 10.0, y - 10.0},
               {x + 9.0, y - 1.0},
               {x + 1.0, y - 1.0}},
              Darker(pal["slate"], 0.28));
    p.Polygon({{x - 8.0, y - 18.0}, {x - 1.0, y - 29.0}, {x - 2.0, y - 16.0}}, Lighter(pal["slate"], 0.25));
    p.Rect(x - 10, y - 4, 6, 3, pal["moss"]);
    p.Rect(x + 4, y - 3, 6, 2, Darker(pal["moss"], 0.2));
    return c.Finish("rock_raked");
}

SpriteArt SteppingStones(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 stone = pal["stone"];
    const struct
    {
        int dx, dy;
        double rx, ry;
    } stones[] = {{-7, -3, 8, 4.5}, {8, 3, 7, 4}};
    for (const auto& s : stones)
    {
        // The dark ellipse lies 1.5 pixels lower than the top, so what shows of it reads as the
        // stone's thickness. The small highlight comes last, shifted up and to the left.
        p.Ellipse(x + s.dx, y + s.dy + 1.5, s.rx, s.ry, Darker(stone, 0.32));
        p.Ellipse(x + s.dx, y + s.dy, s.rx, s.ry, stone);
        p.Ellipse(x + s.dx - 2, y + s.dy - 1, s.rx * 0.5, s.ry * 0.45, Lighter(stone, 0.3));
    }
    return c.Finish("stepping_stones");
}

// Draws a fish that swims right for dir = 1 and left for dir = -1. Tail and eye are mirrored by
// multiplying with dir; the patch is a rectangle growing rightwards from its corner, so its offset
// is chosen per direction instead.
void Fish(Painter& p, int x, int y, int dir, Rgba8 body, Rgba8 patch)
{
    p.Ellipse(x, y, 5, 2.2, body);
    p.Polygon({{x - dir * 4.0, y + 0.5}, {x - dir * 9.0, y - 2.5}, {x - dir * 9.0, y + 3.5}}, body);
    p.Rect(x + (dir > 0 ? -2 : -1), y - 1, 3, 2, patch);
    p.Dot(x + dir * 3, y - 1, Rgba8{40, 30, 40, 255});
}

// Two koi just under the surface, the ripples they leave unoutlined on the water.
SpriteArt Koi(const Palette& pal)
{
    LayeredCanvas c;
    const int x = c.X(), y = c.Y();
    const Rgba8 ripple = Lighter(pal["teal"], 0.45);
    // Just the first entry spells out its type and the others take it from there, so whichever
    // comes first must keep the std::array.
    for (const auto& [rx, ry, cx, cy] : {std::array{11.0, 4.0, -3.0, -1.0}, {8.0, 3.0, 7.0, 5.0}})
        for (int k = 0; k < 48; ++k)
        {
            const double t = k * 6.2832 / 48;
            // Picture y grows downwards, so this keeps the near side of the ring and drops its far
            // arc, leaving the ripple open.
            if (std::sin(t) > -0.2)
                c.Flat().Dot(static_cast<int>(x + cx + rx * std::cos(t)),
                             static_cast<int>(y + cy + ry * std::sin(t)), ripple);
        }
    Fish(c.Solid(), x - 4, y - 2, 1, pal["snow"], pal["pumpkin"]);
    Fish(c.Solid(), x + 8, y + 5, -1, pal["pumpkin"], pal["snow"]);
    return c.Finish("koi");
}

SpriteArt Petals(const Palette& pal)
{
    LayeredCanvas c;
    const Rgba8 tones[] = {pal["sakura"], Lighter(pal["sakura"], 0.5), pal["rose"]};
    for (int k = 0; k < 26; ++k)
    {
        const double u = Scatter(k, 1) - 0.5, v = Scatter(k, 2) - 0.5;
        // Projects the cell point to the screen as the reverse of GroundAt. The 0.9 pulls the
        // petals in from the cell's edge: the corner u = 0.5, v = -0.5 lands at 0.9 * kStepX
        // instead of the full step.
        const int px = static_cast<int>(c.X() + (u - v) * IsoGeometry::kStepX * 0.9);
        const int py = static_cast<int>(c.Y() + (u + v) * IsoGeometry::kStepY * 0.9);
        c.Flat().Rect(px, py, 2, 1, tones[k % 3]);
    }
    return c.Finish("petals");
}

// Maple leaves fallen on the ground or the water: small red and gold stars, unoutlined.
SpriteArt FallenLeaves(const Palette& pal)
{
    LayeredCanvas c;
    const Rgba8 tones[] = {pal["maple"], pal["pumpkin"], pal["larch"], Darker(pal["maple"], 0.2)};
    for (int k = 0; k < 16; ++k)
    {
        const double u = Scatter(k, 12) - 0.5, v = Scatter(k, 13) - 0.5;
        const int px = static_cast<int>(c.X() + (u - v) * IsoGeometry::kStepX * 0.85);
        const int py = static_cast<int>(c.Y() + (u + v) * IsoGeometry::kStepY * 0.85);
        const Rgba8 leaf = tones[k % 4];
        // A leaf reaches one pixel past its point on all four sides, which the 0.85 above allows
        // for by keeping the points further in than those of the petals.
        c.Flat().Rect(px - 1, py, 3, 1, leaf);
        c.Flat().Dot(px, py - 1, leaf);
        c.Flat().Dot(px, py + 1, Darker(leaf, 0.2));
    }
    return c.Finish("leaves_maple");
}

// A clump of irises at the water's edge: sword leaves and purple flowers with a gold throat.
SpriteArt Iris(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp leaf = MakeRamp(pal["grass"]);
    const int blades[][3] = {{-9, 2, -22}, {-5, -1, -28}, {-1, 3, -25},
                             {3, -2, -30}, {7, 1, -24},   {10, -1, -19}};
    // Heights are negative because up is towards smaller y. The whole-number division dx / 6 leans
    // just the outer blades outwards: -9 gives -1, 7 and 10 give 1, and those between give 0.
    // Blades left of centre take the lighter tone.
    for (const auto& [dx, dy, h] : blades)
        p.Polygon({{x + dx - 1.0, y + dy + 0.0},
                   {x + dx + 2.0, y + dy + 0.0},
                   {x + dx + 1.0 + dx / 6, y + dy + h + 0.0}},
                  dx < 2 ? leaf.base : leaf.shade);
    const Rgba8 petal = MixColor(pal["lavender"], pal["navy"], 0.2);
    for (const auto& [fx, fy] : {std::pair{-6, -26}, {4, -31}, {9, -22}, {-1, -20}})
    {
        // The darker right-hand strip overlaps the petal, and the gold dot goes on last so that
        // neither covers it.
        p.Rect(x + fx - 2, y + fy, 5, 3, petal);
        p.Rect(x + fx - 1, y + fy - 2, 3, 2, Lighter(petal, 0.25));
        p.Rect(x + fx + 1, y + fy, 2, 3, Darker(petal, 0.25));
        p.Dot(x + fx, y + fy + 1, pal["lemon"]);
    }
    return c.Finish("iris", 0.26, 0.14);
}

// Cherry in full blossom: a dark, crooked trunk under a wide pink cloud, petals drifting down.
SpriteArt Sakura(const Palette& pal)
{
    LayeredCanvas c;
    Painter& p = c.Solid();
    const int x = c.X(), y = c.Y();
    const Rgba8 bark = pal["walnut"];
    p.Polygon({{x - 4.0, y + 0.0},
               {x + 4.0, y + 0.0},
               {x + 3.0, y - 12.0},
               {x + 6.0, y - 22.0},
               {x + 2.0, y - 22.0},
               {x - 1.0, y - 13.0}},
              bark);
    p.Rect(x + 1, y - 12, 2, 12, Darker(bark, 0.3));
    // Two lines a pixel apart make the left branch thicker than the right one. Both branches end
    // inside crown balls drawn further down, which hide their tips.
    p.Line(x - 1, y - 13, x - 10, y - 22, bark);
    p.Line(x - 1, y - 14, x - 10, y - 23, bark);
    p.Line(x + 4, y - 18, x + 13, y - 24, bark);
    const Ramp bloom = MakeRamp(pal["sakura"]);
    // The blossom's own base and shade serve as this ramp's first two tones, which makes the cloud
    // a step deeper than MakeRamp would and lets the pale petals show on it.
    const Ramp deep{bloom.base, bloom.shade, Darker(pal["sakura"], 0.3),
                    MixColor(pal["sakura"], pal["rose"], 0.8)};
    p.Ball(x - 12, y - 27, 13, 8, deep);
    p.Ball(x + 13, y - 29, 12, 8, deep);
    p.Ball(x, y - 34, 17, 10, deep);
    p.Ball(x - 6, y - 40, 11, 7, deep);
    p.Ball(x + 8, y - 41, 10, 6, deep);
    for (int k = 0; k < 30; ++k)
    {
        const int px = x - 22 + static_cast<int>(Scatter(k, 3) * 44),
                  py = y - 46 + static_cast<int>(Scatter(k, 4) * 24);
        // Both pixels under the petal must already be painted. A petal beyond the crown would
        // become part of the solid shape and get an outline of its own.
        if (p.Target().Get(px, py).a != 0 && p.Target().Get(px + 1, py).a != 0)
            p.Rect(px, py, 2, 1, k % 3 ? pal["rose"] : Lighter(pal["sakura"], 0.6));
    }
    // The falling petals go on the flat layer, so they stay unoutlined and pass behind trunk and
    // crown.
    for (int k = 0; k < 10; ++k)
        c.Flat().Rect(x - 20 + static_cast<int>(Scatter(k, 5) * 40),
                      y - 16 + static_cast<int>(Scatter(k, 6) * 20), 2, 1,
                      k % 2 ? pal["sakura"] : pal["rose"]);
    return c.Finish("tree_sakura", 0.46, 0.34);
}

// A Japanese maple in autumn: a slender trunk fanning into flat tiers of red lace.
SpriteArt JapaneseMaple(const Palette& pal)
{
    LayeredCanvas c;
    Painter& p = c.Solid();
    const int x = c.X(), y = c.Y();
    const Rgba8 bark = pal["bark"], red = MixColor(pal["cherry"], pal["maple"], 0.5);
    p.Rect(x - 2, y - 14, 4, 14, bark);
    p.Rect(x + 1, y - 14, 1, 14, Darker(bark, 0.3));
    for (const auto& [tx, ty] : {std::pair{-14, -20}, {13, -22}, {-6, -30}, {6, -32}})
        p.Line(x, y - 13, x + tx, y + ty, bark);
    // Listed from the lowest tier to the highest, so that each one drawn overlaps those beneath
    // it. The colour choice below relies on this order too, as the first two entries get the brick
    // tone.
    const struct
    {
        int dx, dy;
        double rx, ry;
    } tiers[] = {{-11, -19, 12, 5}, {12, -21, 11, 5}, {0, -27, 17, 6}, {-5, -35, 12, 5}, {5, -41, 8, 4}};
    // Each tier is a cluster of small leaf balls with a few gaps, deeper red below and
    // brighter on top, so the crown reads as lace rather than as one red ball.
    int n = 0;
    for (std::size_t t = 0; t < std::size(tiers); ++t)
    {
        const Ramp leaf =
            MakeRamp(MixColor(red, t < 2 ? pal["brick"] : pal["maple"], t < 2 ? 0.35 : 0.1 * t));
        const auto& tier = tiers[t];
        for (double oy = -tier.ry + 1; oy <= tier.ry; oy += 3.5)
            for (double ox = -tier.rx + 1; ox <= tier.rx; ox += 5)
            {
                // e is 1 on the rim of the tier's ellipse. In the first tier the grid point (-11,
                // -4) gives 0.84 + 0.64 = 1.48 and is dropped, while (-6, -4) gives 0.25 + 0.64 =
                // 0.89 and stays.
                const double e = (ox / tier.rx) * (ox / tier.rx) + (oy / tier.ry) * (oy / tier.ry);
                // n advances just for points inside the ellipse, because the first test cuts the
                // second short. Resizing a tier therefore moves the gaps in the tiers after it.
                if (e > 1 || Scatter(n++, 11) < 0.08)
                    continue;
                p.Ball(x + tier.dx + ox, y + tier.dy + oy, 5, 3.5, leaf);
            }
    }
    for (int k = 0; k < 8; ++k)
        c.Flat().Rect(x - 18 + static_cast<int>(Scatter(k, 7) * 36),
                      y - 6 + static_cast<int>(Scatter(k, 8) * 10), 2, 1, k % 2 ? red : pal["pumpkin"]);
    return c.Finish("tree_japanese_maple", 0.42, 0.3);
}

// A pine clipped into cloud pads on a crooked trunk, the gardener's pride.
SpriteArt CloudPine(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 bark = pal["bark"];
    for (int k = 0; k < 20; ++k)
    {
        // The trunk is 20 slices of 2 pixels following one full sine wave: 5 pixels right at k =
        // 5, 5 left at k = 14 and back to the middle at k = 19. Rounding matters, as a plain cast
        // would cut -4.98 to -4 and make the left swing shorter.
        const int tx = x + static_cast<int>(std::lround(5 * std::sin(k * 0.33)));
        p.Rect(tx - 2, y - 2 - k * 2, 5, 2, bark);
        p.Rect(tx + 2, y - 2 - k * 2, 1, 2, Darker(bark, 0.3));
    }
    p.Line(x + 3, y - 16, x - 12, y - 20, bark);
    p.Line(x + 4, y - 24, x + 14, y - 28, bark);
    const Ramp needles = MakeRamp(pal["pine"]);
    const Ramp pad{Lighter(pal["pine"], 0.4), Lighter(pal["pine"], 0.12), pal["pine"], needles.deep};
    // The pads are laid from the lowest to the highest, so an upper pad covers the one below and
    // hides the trunk behind it.
    p.Ball(x - 13, y - 22, 11, 5, pad);
    p.Ball(x + 14, y - 30, 10, 5, pad);
    p.Ball(x - 3, y - 37, 12, 5, pad);
    p.Ball(x + 4, y - 46, 8, 4, pad);
    return c.Finish("pine_clipped", 0.4, 0.28);
}

// An azalea clipped into a low dome and in full flower.
SpriteArt Azalea(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Ball(x, y - 8, 16, 9, MakeRamp(pal["moss"]));
    const Ramp bloom = MakeRamp(pal["azalea"]);
    // The flowers form a smaller dome set 2 pixels higher, so the green one beneath shows mainly
    // round the foot.
    p.Ball(x - 1, y - 10, 14, 7.5, bloom);
    for (int k = 0; k < 22; ++k)
    {
        const int px = x - 14 + static_cast<int>(Scatter(k, 9) * 28),
                  py = y - 17 + static_cast<int>(Scatter(k, 10) * 14);
        // Specks outside the bush are dropped, or they would be outlined as loose dots. Two in
        // three are leaves showing through and the third is a pale flower.
        if (p.Target().Get(px, py).a != 0)
            p.Dot(px, py, k % 3 ? pal["grass"] : Lighter(pal["azalea"], 0.55));
    }
    return c.Finish("azalea_clipped", 0.38, 0.22);
}

// A clump of bamboo: tall jointed canes with sprays of narrow leaves near their tops.
SpriteArt Bamboo(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 cane = MixColor(pal["meadow"], pal["olive"], 0.35);
    const Ramp leaf = MakeRamp(pal["grass"]);
    const int canes[][3] = {{-10, -3, 54}, {-4, 2, 62}, {3, -4, 70}, {9, 1, 58}, {-1, 5, 48}};
    for (const auto& [dx, dy, h] : canes)
    {
        const int cx = x + dx, base = y + dy;
        p.Rect(cx - 1, base - h, 3, h, cane);
        p.Rect(cx + 1, base - h, 1, h, Darker(cane, 0.3));
        p.Rect(cx - 1, base - h, 1, h, Lighter(cane, 0.25));
        // Joints start 8 pixels above the foot and repeat each 9, stopping short of the cane's
        // top.
        for (int j = base - 8; j > base - h; j -= 9)
            p.Rect(cx - 1, j, 3, 1, Darker(cane, 0.4));
        for (int k = 0; k < 3; ++k)
        {
            // The sprays sit 4, 11 and 18 pixels below the cane's top and alternate sides. For a
            // negative dx the remainder can be -1, which still counts as true, so testing for
            // non-zero works where a comparison with 1 would not.
            const int ly = base - h + 4 + k * 7, side = (k + dx) % 2 ? 1 : -1;
            p.Polygon({{cx + 1.0, ly + 0.0}, {cx + side * 11.0, ly + 3.0}, {cx + side * 9.0, ly + 5.0}},
                      k % 2 ? leaf.base : leaf.light);
            // A shorter, shaded leaf points the other way, so the spray does not look one-sided.
            p.Polygon({{cx + 1.0, ly + 1.0}, {cx - side * 7.0, ly - 2.0}, {cx - side * 6.0, ly + 1.0}},
                      leaf.shade);
        }
    }
    return c.Finish("bamboo", 0.36, 0.26);
}

SpriteArt Heron(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 legs = pal["coal"];
    // The legs come before the body, whose lower edge at y - 9 meets their tops.
    p.Line(x - 1, y - 9, x - 2, y, legs);
    p.Line(x + 2, y - 9, x + 2, y, legs);
    p.Ball(x, y - 13, 7, 4, MakeRamp(pal["snow"]));
    p.Polygon({{x - 6.0, y - 14.0}, {x - 11.0, y - 10.0}, {x - 5.0, y - 11.0}}, pal["stone"]);
    // The neck is five 2-pixel blocks stacked upwards; the middle one sits a pixel to the right to
    // give it a bend, and the tones alternate. The top block at y - 25 runs into the head ball.
    for (int k = 0; k < 5; ++k)
        p.Rect(x + 4 + (k == 2 ? 1 : 0), y - 17 - k * 2, 2, 2,
               k % 2 ? pal["snow"] : Darker(pal["snow"], 0.08));
    p.Ball(x + 6, y - 27, 3, 2.5, MakeRamp(pal["snow"]));
    p.Line(x + 8, y - 27, x + 13, y - 26, pal["honey"]);
    p.Dot(x + 6, y - 28, pal["coal"]);
    p.Line(x + 4, y - 29, x + 1, y - 28, pal["coal"]);
    return c.Finish("heron", 0.14, 0.08);
}

// The figure shared by KimonoPerson and TeaMaster: (x, y) is the ground between the feet, and the
// hair ends 24 pixels above it. Whatever the person holds is drawn by the caller afterwards, so
// that it covers the robe.
void Kimono(Painter& p, int x, int y, Rgba8 robe, Rgba8 obi, const Palette& pal)
{
    p.Rect(x - 2, y - 1, 4, 1, pal["snow"]);
    p.Polygon({{x - 3.0, y - 1.0}, {x + 3.0, y - 1.0}, {x + 4.0, y - 14.0}, {x - 4.0, y - 14.0}}, robe);
    p.Rect(x + 1, y - 14, 3, 13, Darker(robe, 0.2));
    p.Rect(x - 6, y - 13, 2, 6, robe);
    p.Rect(x + 4, y - 13, 2, 6, Darker(robe, 0.25));
    // The sash follows the robe's shading so that it crosses the lit and the dark half unbroken.
    p.Rect(x - 4, y - 11, 8, 2, obi);
    p.Rect(x - 3, y - 20, 6, 6, pal["peach"]);
    p.Rect(x + 2, y - 20, 1, 6, Darker(pal["peach"], 0.15));
    p.Rect(x - 3, y - 21, 6, 2, pal["coal"]);
    p.Rect(x - 2, y - 24, 4, 3, pal["coal"]);
    p.Dot(x - 1, y - 17, pal["coal"]);
    p.Dot(x + 1, y - 17, pal["coal"]);
}

// A visitor in a kimono under a red paper parasol.
SpriteArt KimonoPerson(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    Kimono(p, x, y, pal["lavender"], pal["sakura"], pal);
    p.Line(x + 4, y - 10, x + 4, y - 28, pal["walnut"]);
    // The canopy is centred on the shaft at x + 4 and hides its upper end. Its lower edge at y -
    // 26 clears the hair, which ends at y - 24.
    p.Polygon({{x - 8.0, y - 26.0}, {x + 16.0, y - 26.0}, {x + 4.0, y - 33.0}}, pal["maple"]);
    p.Polygon({{x + 4.0, y - 33.0}, {x + 16.0, y - 26.0}, {x + 6.0, y - 26.0}}, Darker(pal["maple"], 0.22));
    p.Line(x + 4, y - 33, x - 4, y - 27, Lighter(pal["maple"], 0.3));
    return c.Finish("person_kimono", 0.12, 0.1);
}

// The tea master in a dark kimono, a bowl of green tea held out in both hands.
SpriteArt TeaMaster(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    Kimono(p, x, y, pal["slate"], pal["cream"], pal);
    // The bowl sits directly under the sash, in front of the robe. The tea is inset by a pixel at
    // each side, which leaves the bowl's rim visible.
    p.Rect(x - 4, y - 9, 8, 3, pal["cream"]);
    p.Rect(x - 3, y - 9, 6, 1, pal["grass"]);
    return c.Finish("person_tea", 0.12, 0.1);
}

// The gardener under a straw hat, a bamboo rake at his side.
SpriteArt Gardener(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 3, y - 6, 2, 6, pal["slate"]);
    p.Rect(x + 1, y - 6, 2, 6, Darker(pal["slate"], 0.2));
    p.Rect(x - 4, y - 14, 8, 8, pal["navy"]);
    p.Rect(x + 2, y - 14, 2, 8, Darker(pal["navy"], 0.25));
    p.Rect(x - 4, y - 9, 8, 1, pal["cream"]);
    p.Rect(x - 3, y - 20, 6, 6, pal["clay"]);
    p.Dot(x - 1, y - 17, pal["coal"]);
    p.Dot(x + 1, y - 17, pal["coal"]);
    // The hat comes after the head and covers its top rows, down to y - 19; the eyes at y - 17
    // stay clear.
    p.Polygon({{x - 8.0, y - 19.0}, {x + 8.0, y - 19.0}, {x + 0.5, y - 26.0}}, pal["wheat"]);
    p.Polygon({{x + 0.5, y - 26.0}, {x + 8.0, y - 19.0}, {x + 2.0, y - 19.0}}, Darker(pal["wheat"], 0.2));
    p.Line(x + 6, y - 24, x + 9, y + 1, pal["bark"]);
    p.Rect(x + 5, y + 1, 9, 1, pal["bark"]);
    // Teeth stand at x + 5, 7, 9, 11 and 13, so the outer two meet both ends of the 9-pixel rake
    // head.
    for (int k = 0; k < 5; ++k)
        p.Dot(x + 5 + k * 2, y + 2, pal["bark"]);
    return c.Finish("person_gardener", 0.14, 0.1);
}

// A red bench and parasol for tea in the open under the blossom.
SpriteArt TeaBench(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 red = pal["maple"];
    // The legs at the back come first, then the front ones, and the seat afterwards covers the
    // tops of all four.
    for (const auto& [u, v] : {std::pair{-0.3, -0.1}, {0.3, -0.1}, {-0.3, 0.1}, {0.3, 0.1}})
        iso.Box(u - 0.03, v - 0.03, u + 0.03, v + 0.03, 0, 8, pal["walnut"]);
    iso.Box(-0.36, -0.15, 0.36, 0.15, 8, 11, red);
    // The cloth hangs from the seat's underside at 8 down to 3, leaving the feet of the legs in
    // view.
    iso.LeftFace(-0.36, 0.36, 0.15, 3, 8, Darker(red, 0.25));
    // The pole is painted over the finished bench, and the canopy then hides the pole's upper
    // part.
    p.Rect(x + 2, y - 46, 2, 36, pal["walnut"]);
    const Ramp cloth = MakeRamp(red);
    p.Polygon({{x - 24.0, y - 38.0}, {x + 3.0, y - 50.0}, {x + 3.0, y - 34.0}}, cloth.base);
    p.Polygon({{x + 3.0, y - 50.0}, {x + 28.0, y - 38.0}, {x + 3.0, y - 34.0}}, cloth.shade);
    for (const int ex : {-14, 18})
        p.Line(x + 3, y - 50, x + ex, y - 36, cloth.deep);
    p.Line(x - 20, y - 40, x - 4, y - 47, cloth.light);
    p.Rect(x - 6, y - 14, 3, 2, pal["cream"]);
    p.Dot(x - 5, y - 14, pal["grass"]);
    return c.Finish("tea_bench", 0.38, 0.22);
}
} // namespace

std::vector<SpriteArt> GardenArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out = {RakedGravel(pal),   RakedRock(pal),    SteppingStones(pal), Koi(pal),
                                  Petals(pal),        FallenLeaves(pal), Iris(pal),           Sakura(pal),
                                  JapaneseMaple(pal), CloudPine(pal),    Azalea(pal),         Bamboo(pal),
                                  Heron(pal),         KimonoPerson(pal), TeaMaster(pal),      Gardener(pal),
                                  TeaBench(pal)};
    // The returned vector lives until the loop ends, so its sprites can be moved out instead of
    // copied.
    for (SpriteArt& s : GardenBuildingArt::Build(pal))
        out.push_back(std::move(s));
    return out;
}
