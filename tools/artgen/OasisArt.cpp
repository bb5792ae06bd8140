/*
 * Draws the sprites of the desert pack. Each sprite function opens its own DecorCanvas, paints it
 * with a Painter, an IsoPen or both, and returns the result of Finish under the sprite's name. The
 * order of the calls decides what covers what, so parts further back come first and details last.
 * Dome and Minaret return nothing; they add to the canvas of their caller. Build gathers the five
 * sprites from one palette.
 */
#include "tools/artgen/OasisArt.h"

#include "tools/artgen/DecorCanvas.h"

namespace
{
SpriteArt Camel(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 hide = pal["dune"];
    const Ramp body = MakeRamp(hide);
    // Long legs, the far pair in shade, so the camel stands taller than a cow.
    for (int dx : {-7, -4, 4, 7})
        p.Rect(x + dx, y - 12, 2, 12, dx == -4 || dx == 7 ? Darker(hide, 0.25) : hide);
    // Drawn after the legs, so the belly overlaps their top ends.
    p.Ball(x, y - 15, 10, 5, body);
    p.Ball(x - 1, y - 20, 6, 5, body);
    // A saddle blanket over the hump.
    p.Rect(x - 5, y - 22, 9, 3, pal["cherry"]);
    p.Rect(x - 5, y - 19, 9, 1, pal["honey"]);
    // The neck bends forward and up to a small head.
    for (int k = 0; k < 6; ++k)
        p.Rect(x + 8 + k, y - 17 - k * 2, 3, 3, k % 2 ? hide : Darker(hide, 0.1));
    // The last neck block starts at y - 27, so a head filling rows y - 31 to y - 28 sits right on
    // top of it.
    p.Rect(x + 12, y - 31, 7, 4, hide);
    p.Rect(x + 17, y - 30, 2, 3, Darker(hide, 0.2));
    p.Dot(x + 14, y - 30, pal["coal"]);
    p.Dot(x + 12, y - 32, Darker(hide, 0.3));
    p.Line(x - 10, y - 16, x - 12, y - 10, Darker(hide, 0.35));
    return c.Finish("camel", 0.32, 0.14);
}

// A flat-roofed house of sun-dried brick: a parapet round the roof, beam ends under it and
// small deep windows against the heat.
SpriteArt AdobeHouse(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 mud = MixColor(pal["sand"], pal["clay"], 0.35), dark = pal["walnut"];
    const double s = 0.36, wall = 26;
    iso.Box(-s, -s, s, s, 0, wall, mud);
    // A small room on the roof, starting at the height where the walls end. Its doorway is drawn
    // on its own front, v = -0.05, not on the house front at s.
    iso.Box(-0.2, -0.3, 0.05, -0.05, wall, wall + 10, mud);
    iso.LeftFace(-0.12, -0.02, -0.05, wall + 1, wall + 7, dark);
    // The parapet: back rims first, then the front ones over them.
    iso.Box(-s, -s, s, -s + 0.05, wall, wall + 4, mud);
    iso.Box(-s, -s, -s + 0.05, s, wall, wall + 4, mud);
    iso.Box(s - 0.05, -s, s, s, wall, wall + 4, mud);
    iso.Box(-s, s - 0.05, s, s, wall, wall + 4, mud);
    for (double u : {-0.26, -0.08, 0.1, 0.28})
        iso.LeftFace(u, u + 0.03, s, wall - 5, wall - 3, pal["bark"]);
    iso.LeftFace(-0.24, -0.12, s, 12, 19, dark);
    // The frame is the larger rectangle and must come first: the door over it leaves 0.02 showing
    // on each side and 2 units on top.
    iso.LeftFace(0.06, 0.22, s, 0, 16, Darker(pal["bark"], 0.1));
    iso.LeftFace(0.08, 0.2, s, 0, 14, pal["bark"]);
    iso.RightFace(-0.1, 0.04, s, 12, 19, Darker(dark, 0.2));
    return c.Finish("house_adobe");
}

// A dome on its drum: a ball lit from the upper left, of which only the upper half shows.
void Dome(Painter& p, double cx, double baseY, double r, const Ramp& ramp)
{
    // The ball goes to a scratch image first, because painting it directly would put its lower
    // half over the drum. The 4 extra pixels leave a margin of 2 on each side: a radius of 5 gives
    // a 14 pixel square with its centre at 7, and rows 0 to 7 are copied.
    const int size = static_cast<int>(r * 2) + 4;
    Image ball(size, size);
    Painter(ball).Ball(size / 2.0, size / 2.0, r, r, ramp);
    for (int dy = 0; dy <= size / 2; ++dy)
        for (int dx = 0; dx < size; ++dx)
            if (ball.At(dx, dy).a != 0)
                p.Dot(static_cast<int>(cx) - size / 2 + dx, static_cast<int>(baseY) - size / 2 + dy,
                      ball.At(dx, dy));
}

void Minaret(IsoPen& iso, Painter& p, double u, double v, const Palette& pal)
{
    const PointF foot = iso.At(u, v, 0);
    p.Column(foot.x, foot.y - 62, foot.y - 2, 5, 2.5, MakeRamp(pal["cream"]), pal["cream"]);
    p.Column(foot.x, foot.y - 46, foot.y - 43, 7, 3, MakeRamp(pal["ochre"]), pal["ochre"]);
    Dome(p, foot.x, foot.y - 62, 5, MakeRamp(pal["turquoise"]));
    // The spire fills the rows from 72 to 68 above the foot. The dome, with radius 5 on a base at
    // 62, has its top row at 67, so a change to either height must move the other.
    p.Rect(static_cast<int>(foot.x), static_cast<int>(foot.y) - 72, 1, 5, pal["honey"]);
}

// The showpiece of the bazaar: a white hall under a turquoise dome between two minarets.
SpriteArt Palace(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wall = pal["cream"], arch = MixColor(pal["navy"], pal["sky"], 0.3);
    const double s = 0.72, h = 30;
    iso.Box(-s, -s, s, s, 0, h, wall);
    iso.Box(-s, -s, s, s, h - 3, h, pal["ochre"]);
    // Arched openings along both fronts.
    for (double u : {-0.5, -0.2, 0.4})
    {
        // A flat opening 14 units high, then an ellipse centred on its top edge to round it into
        // an arch.
        iso.LeftFace(u - 0.08, u + 0.08, s, 0, 14, arch);
        const PointF top = iso.At(u, s, 14);
        p.Ellipse(top.x, top.y, 4, 3, arch);
    }
    // The door fits the gap left in the list above: the arch at -0.2 ends at -0.12 and the one at
    // 0.4 starts at 0.32.
    iso.LeftFace(0.02, 0.22, s, 0, 20, pal["walnut"]);
    for (double v : {-0.45, 0.0, 0.45})
        iso.RightFace(v - 0.08, v + 0.08, s, 4, 16, Darker(arch, 0.2));
    const PointF centre = iso.At(0, 0, h);
    p.Column(centre.x, centre.y - 10, centre.y + 2, 20, 9, MakeRamp(wall), wall);
    Dome(p, centre.x, centre.y - 10, 20, MakeRamp(pal["turquoise"]));
    p.Rect(static_cast<int>(centre.x), static_cast<int>(centre.y) - 38, 1, 8, pal["honey"]);
    p.Ball(centre.x, centre.y - 31, 2, 2, MakeRamp(pal["honey"]));
    // The minarets stand on opposite corners, 0.08 in from the walls, and come last so that they
    // cover the hall.
    Minaret(iso, p, -s + 0.08, s - 0.08, pal);
    Minaret(iso, p, s - 0.08, -s + 0.08, pal);
    return c.Finish("palace");
}

SpriteArt Rug(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    // All layers lie at the same height, so only the drawing order keeps the smaller ones visible.
    iso.Top(-0.34, -0.24, 0.34, 0.24, 1, pal["cherry"]);
    iso.Top(-0.28, -0.18, 0.28, 0.18, 1, pal["honey"]);
    iso.Top(-0.24, -0.14, 0.24, 0.14, 1, pal["navy"]);
    iso.Top(-0.1, -0.06, 0.1, 0.06, 1, pal["honey"]);
    for (double u : {-0.18, 0.16})
        iso.Top(u, -0.03, u + 0.03, 0.03, 1, pal["cherry"]);
    return c.Finish("rug");
}

SpriteArt Jars(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const struct
    {
        int dx, dy, r;
        const char* colour;
    } jars[] = {{-8, -2, 6, "clay"}, {7, -1, 5, "ochre"}, {0, 4, 7, "brick"}};
    // The list runs from the rearmost jar to the front one, which has the largest dy and overlaps
    // the others.
    for (const auto& j : jars)
    {
        const Ramp r = MakeRamp(pal[j.colour]);
        const int jx = x + j.dx, jy = y + j.dy;
        // The heights follow from the radius. With r = 7 the belly spans 16 rows up from jy, the
        // neck starts at jy - 19 and the rim lies at jy - 20.
        p.Ball(jx, jy - j.r - 1, j.r, j.r + 1, r);
        p.Rect(jx - 2, jy - j.r * 2 - 5, 4, 4, r.base);
        p.Rect(jx + 1, jy - j.r * 2 - 5, 1, 4, r.shade);
        p.Rect(jx - 3, jy - j.r * 2 - 6, 6, 1, r.light);
    }
    return c.Finish("jars", 0.26, 0.16);
}
} // namespace

std::vector<SpriteArt> OasisArt::Build(const Palette& pal)
{
    return {Camel(pal), AdobeHouse(pal), Palace(pal), Rug(pal), Jars(pal)};
}
