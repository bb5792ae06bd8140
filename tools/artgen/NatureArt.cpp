/*
 * Paints plants, stones, water and farm produce as small sprites from palette colours. Each sprite
 * function opens its own DecorCanvas, takes the ground point from X() and Y(), paints upwards from
 * it (smaller y is higher) and hands the result back through Finish under the sprite's name.
 * Nothing is shared between sprites, but inside one the order of calls is the depth order: later
 * shapes cover earlier ones, so trunks come before crowns and highlights come last. Build gathers
 * the day set, while SnowyPine and NightTrees return recoloured variants under names that Build
 * also uses.
 */
#include "tools/artgen/NatureArt.h"

#include "tools/artgen/DecorCanvas.h"

#include <array>

namespace
{
// The stem stands on y and is five pixels wide, from x - 2 to x + 2, lit on the left and shaded on
// the right. Callers paint the crown afterwards so that it hides the flat top.
void Trunk(Painter& p, int x, int y, int height, Rgba8 bark)
{
    p.Rect(x - 2, y - height, 5, height, bark);
    p.Rect(x + 1, y - height, 2, height, Darker(bark, 0.25));
    p.Rect(x - 2, y - height, 1, height, Lighter(bark, 0.15));
    // The foot is one pixel wider on each side; painted last, it also covers the shading in the
    // bottom two rows.
    p.Rect(x - 3, y - 2, 7, 2, bark);
}

// The fruit colour is read only when withFruit is set, so callers without fruit may pass an empty
// colour.
SpriteArt RoundTree(const std::string& name, Rgba8 leaf, Rgba8 bark, Rgba8 fruit, bool withFruit)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    Trunk(p, x, y, 18, bark);
    const Ramp r = MakeRamp(leaf);
    // The main ball reaches down to y - 16 while the trunk ends at y - 18, so the two overlap and
    // no gap shows. Raising the crown or shortening the trunk by more than that pulls them apart.
    p.Ball(x, y - 31, 18, 15, r);
    p.Ball(x - 9, y - 35, 11, 10, r);
    p.Ball(x + 8, y - 37, 11, 10, r);
    p.Ball(x - 1, y - 44, 11, 9, r);
    // The offsets are fixed to suit the four balls above, so fruit moves out of place if the crown
    // changes. The type of the list is deduced from the first pair, which is why only that one is
    // spelled out.
    if (withFruit)
        for (const auto& [dx, dy] :
             {std::pair{-9, -30}, {6, -27}, {-2, -40}, {10, -38}, {-12, -40}, {2, -22}})
        {
            p.Rect(x + dx, y + dy, 3, 3, fruit);
            p.Dot(x + dx, y + dy, Lighter(fruit, 0.5));
        }
    return c.Finish(name, 0.42, 0.36);
}

// With birch set, the stem has its own fixed white and grey colours and the bark argument is
// ignored.
SpriteArt TallTree(const std::string& name, Rgba8 leaf, Rgba8 bark, bool birch)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    if (birch)
    {
        p.Rect(x - 2, y - 24, 4, 24, Rgba8{236, 232, 224, 255});
        p.Rect(x + 1, y - 24, 1, 24, Rgba8{196, 190, 182, 255});
        // The dark marks climb five pixels at a time and switch between the left and right half of
        // the stem: k = 0 gives x - 2 at y - 6, k = 1 gives x at y - 11. The crown then covers the
        // upper ones.
        for (int k = 0; k < 4; ++k)
            p.Rect(x - 2 + (k % 2) * 2, y - 6 - k * 5, 2, 1, Rgba8{60, 56, 60, 255});
    }
    else
        Trunk(p, x, y, 14, bark);
    const Ramp r = MakeRamp(leaf);
    p.Ball(x, y - 34, 12, 22, r);
    p.Ball(x - 3, y - 44, 8, 12, r);
    p.Ball(x + 4, y - 30, 7, 10, r);
    return c.Finish(name, 0.3, 0.28);
}

// Four tiers are stacked from the bottom up, each narrower and painted over the peak of the one
// below. The snowy form keeps the same outline and only adds white on top of the green.
SpriteArt Conifer(const std::string& name, Rgba8 leaf, Rgba8 bark, bool snowy)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    Trunk(p, x, y, 10, bark);
    const Ramp r = MakeRamp(leaf);
    constexpr Rgba8 kSnow{248, 250, 255, 255};
    for (int tier = 0; tier < 4; ++tier)
    {
        // Tier 0 spans y - 30 to y - 8 with a half width of 17, tier 3 spans y - 57 to y - 41 with
        // 6.5. A tier rises 11 pixels above the last but is 16 to 22 tall, and this overlap keeps
        // the tree closed.
        const double bottom = y - 8 - tier * 11, top = bottom - 22 + tier * 2, half = 17 - tier * 3.5;
        // The deepest tone goes first and three pixels lower, so it shows under the hem of the
        // tier as a shadow on the branches beneath.
        p.Polygon({{x + 0.5, top + 3}, {x + half + 2, bottom + 3}, {x - half + 1, bottom + 3}}, r.deep);
        p.Polygon({{x + 0.5, top}, {x + half, bottom}, {x - half, bottom}}, r.base);
        p.Polygon({{x + 0.5, top}, {x + half, bottom}, {x + 1.0, bottom}}, r.shade);
        p.Polygon({{x + 0.5, top}, {x - half * 0.35, bottom - 3}, {x - half * 0.6, bottom - 2}}, r.light);
        if (snowy)
        {
            // Cutting both the height and the half width at 0.45 keeps the cap's lower corners
            // close to the slopes of the tier.
            p.Polygon({{x + 0.5, top},
                       {x + half * 0.45, top + (bottom - top) * 0.45},
                       {x - half * 0.45, top + (bottom - top) * 0.45}},
                      kSnow);
            p.Rect(static_cast<int>(x - half), static_cast<int>(bottom) - 1, 4, 2, kSnow);
        }
    }
    return c.Finish(name, 0.34, 0.3);
}

SpriteArt Palm(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 trunk = pal["dune"];
    for (int k = 0; k < 12; ++k)
    {
        // The integer division bends the trunk: the shift stays 0 up to k = 4, is 2 at k = 6 and
        // reaches 6 at k = 11. That last value is the x + 6 used for the crown below, so the two
        // must change together.
        const int tx = x + (k * k) / 18, ty = y - 4 - k * 4;
        p.Rect(tx - 2, ty, 5, 4, k % 2 ? trunk : Darker(trunk, 0.15));
        p.Rect(tx + 2, ty, 1, 4, Darker(trunk, 0.3));
    }
    const int hx = x + 6, hy = y - 52;
    const Ramp r = MakeRamp(pal["grass"]);
    // Each frond holds the offset of its tip from the crown's centre and its tone. Array order is
    // paint order, so the deep frond at the end hangs in front of the others.
    const struct
    {
        double dx, dy;
        Rgba8 c;
    } fronds[] = {{-22, 8, r.shade}, {22, 10, r.deep},   {-18, -6, r.base},
                  {18, -4, r.shade}, {-4, -14, r.light}, {6, 14, r.deep}};
    // A frond is a thin quad from the crown to its tip and back through a point 60 percent of the
    // way out, four pixels lower, which makes it sag. Adding 0.0 turns the int into a double, as
    // braces refuse a narrowing conversion.
    for (const auto& f : fronds)
        p.Polygon({{hx + 0.0, hy - 2.0},
                   {hx + f.dx, hy + f.dy},
                   {hx + f.dx * 0.6, hy + f.dy * 0.6 + 4},
                   {hx + 0.0, hy + 3.0}},
                  f.c);
    p.Ball(hx - 2, hy + 3, 3, 3, MakeRamp(pal["walnut"]));
    p.Ball(hx + 3, hy + 4, 3, 3, MakeRamp(pal["walnut"]));
    return c.Finish("tree_palm", 0.34, 0.28);
}

// The side balls rest on the ground line and the middle one is painted last, so it bulges in front
// of them. As with the fruit of RoundTree, dots is read only when withDots is set.
SpriteArt Bush(const std::string& name, Rgba8 leaf, Rgba8 dots, bool withDots)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp r = MakeRamp(leaf);
    p.Ball(x - 6, y - 8, 9, 8, r);
    p.Ball(x + 7, y - 7, 8, 7, r);
    p.Ball(x, y - 13, 9, 8, r);
    if (withDots)
        for (const auto& [dx, dy] : {std::pair{-8, -10}, {-1, -16}, {6, -11}, {2, -6}, {-5, -4}, {9, -5}})
        {
            p.Rect(x + dx, y + dy, 2, 2, dots);
            p.Dot(x + dx, y + dy, Lighter(dots, 0.5));
        }
    return c.Finish(name, 0.32, 0.24);
}

SpriteArt Flowers(const std::string& name, Rgba8 petal, const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 stem = pal["moss"], heart = pal["lemon"];
    const std::pair<int, int> spots[] = {{-10, -2}, {-3, 2}, {5, -1}, {11, 3}, {0, -5}, {-7, 5}, {8, -6}};
    for (const auto& [dx, dy] : spots)
    {
        p.Line(x + dx, y + dy, x + dx, y + dy - 5, stem);
        p.Dot(x + dx + 1, y + dy - 2, pal["grass"]);
        // The bloom is a plus sign centred seven pixels above the spot. Its lowest petal lies at
        // six, directly above the stem's tip at five.
        const int fx = x + dx, fy = y + dy - 7;
        p.Rect(fx - 1, fy, 3, 1, petal);
        p.Rect(fx, fy - 1, 1, 3, petal);
        p.Dot(fx - 1, fy - 1, Lighter(petal, 0.35));
        // A petal of exactly the heart's colour would swallow the centre, so yellow flowers get a
        // rust one instead.
        p.Dot(fx, fy, petal == heart ? pal["rust"] : heart);
    }
    return c.Finish(name);
}

SpriteArt Tulips(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 colors[] = {pal["cherry"], pal["lemon"], pal["rose"], pal["cherry"], pal["lilac"]};
    for (int k = 0; k < 5; ++k)
    {
        // The row runs down to the right while odd tulips stand three pixels higher: the feet lie
        // at -3, -4, 1, 0 and 5 from y. The loop count must match the length of colors.
        const int fx = x - 14 + k * 7, fy = y - 3 + k * 2 - (k % 2) * 3;
        p.Line(fx, fy, fx, fy - 8, pal["moss"]);
        p.Polygon({{fx - 2.0, fy - 6.0}, {fx + 1.0, fy - 4.0}, {fx - 1.0, fy - 2.0}}, pal["grass"]);
        p.Rect(fx - 2, fy - 13, 5, 4, colors[k]);
        p.Dot(fx - 2, fy - 14, colors[k]);
        p.Dot(fx, fy - 14, colors[k]);
        p.Dot(fx + 2, fy - 14, colors[k]);
        p.Rect(fx + 1, fy - 13, 2, 4, Darker(colors[k], 0.2));
        p.Dot(fx - 1, fy - 12, Lighter(colors[k], 0.4));
    }
    return c.Finish("flowers_tulip");
}

SpriteArt Sunflower(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    for (int k = 0; k < 2; ++k)
    {
        // The left flower tops out at y - 24, the right one at y - 28 + 6 = y - 22. The right stem
        // also ends two pixels above y, so that flower seems to stand a little further back.
        const int fx = x - 5 + k * 10, top = y - 24 - k * 4 + (k ? 6 : 0);
        p.Rect(fx, top, 2, y - top - k * 2, pal["moss"]);
        p.Polygon({{fx + 2.0, top + 12.0}, {fx + 8.0, top + 9.0}, {fx + 2.0, top + 15.0}}, pal["grass"]);
        p.Ball(fx + 1, top - 2, 6, 6, MakeRamp(pal["lemon"]));
        p.Ball(fx + 1, top - 2, 3, 3, MakeRamp(pal["walnut"]));
    }
    return c.Finish("flowers_sun", 0.2, 0.16);
}

SpriteArt GrassTuft(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp r = MakeRamp(pal["grass"]);
    // Each blade is the x offset of its foot, the y offset of its tip, then the x offset of its
    // tip. Tips lie further out than feet on the outer blades, which fans the tuft.
    const int blades[][3] = {{-8, -6, -10}, {-5, -9, -6}, {-2, -12, -1},
                             {1, -10, 3},   {4, -7, 7},   {7, -5, 11}};
    for (const auto& b : blades)
        p.Line(x + b[0], y, x + b[2], y + b[1], b[0] < 0 ? r.light : r.base);
    p.Line(x - 6, y, x - 3, y - 5, r.shade);
    return c.Finish("grass_tuft");
}

SpriteArt Mushrooms(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const std::pair<int, int> at[] = {{-6, 0}, {6, 2}};
    // Serves as both stem height and cap radius. It drops to 5 at the end of the first pass, so
    // the mushroom in front is the smaller one.
    int size = 7;
    for (const auto& [dx, dy] : at)
    {
        const int mx = x + dx, my = y + dy;
        p.Rect(mx - 2, my - size, 4, size, pal["cream"]);
        p.Rect(mx + 1, my - size, 1, size, pal["sand"]);
        p.Ball(mx, my - size, size, size * 0.7, MakeRamp(pal["cherry"]));
        // A dark row across the cap's widest line, 2 * size + 1 pixels to take in the centre,
        // marks the rim.
        p.Rect(mx - size, my - size, 2 * size + 1, 1, Darker(pal["cherry"], 0.4));
        p.Dot(mx - 3, my - size - 3, pal["snow"]);
        p.Dot(mx + 2, my - size - 2, pal["snow"]);
        p.Dot(mx, my - size - 5, pal["snow"]);
        size = 5;
    }
    return c.Finish("mushrooms", 0.24, 0.16);
}

// Every offset and radius is multiplied by scale, and so are the numbers given to Finish, so they
// stay in proportion to the stone. At 0.6 the main ball measures 7.2 by 5.4 instead of 12 by 9.
SpriteArt Rock(const std::string& name, const Palette& pal, double scale, bool mossy)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp r = MakeRamp(pal["stone"]);
    p.Ball(x - 2 * scale, y - 7 * scale, 12 * scale, 9 * scale, r);
    p.Ball(x + 8 * scale, y - 4 * scale, 7 * scale, 6 * scale, MakeRamp(Darker(pal["stone"], 0.08)));
    if (mossy)
    {
        const Ramp m = MakeRamp(pal["moss"]);
        p.Ball(x - 5 * scale, y - 14 * scale, 7 * scale, 3 * scale, m);
        p.Ball(x + 2 * scale, y - 13 * scale, 5 * scale, 2.5 * scale, m);
    }
    return c.Finish(name, 0.3 * scale, 0.22 * scale);
}

SpriteArt Stump(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 bark = pal["bark"];
    // This ellipse goes under the body and shows only below it, rounding off the flat lower edge
    // of the rectangle.
    p.Ellipse(x, y - 2, 9, 5, Darker(bark, 0.2));
    p.Rect(x - 9, y - 10, 18, 8, bark);
    p.Rect(x + 3, y - 10, 6, 8, Darker(bark, 0.22));
    p.Rect(x - 8, y - 10, 2, 8, Lighter(bark, 0.14));
    p.Ellipse(x, y - 10, 9, 5, pal["wheat"]);
    p.Ellipse(x, y - 10, 6, 3.2, pal["dune"]);
    p.Ellipse(x, y - 10, 3, 1.6, pal["wheat"]);
    return c.Finish("stump", 0.3, 0.2);
}

SpriteArt Logs(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    IsoPen& iso = c.Iso();
    const Ramp bark = MakeRamp(pal["bark"]);
    // Three logs lying along the grid's x axis, cut ends towards the viewer's right.
    const std::pair<double, double> logs[] = {{-0.13, 4.5}, {0.13, 4.5}, {0.0, 12.5}};
    // Each pair is the grid v and the height of a log's centre line. A log's radius is 4.5, so the
    // lower two touch the ground; the third lies 8 higher, less than a full diameter, and settles
    // between them. It must come last to cover both.
    for (const auto& [v, h] : logs)
    {
        const PointF back = iso.At(-0.3, v, h), end = iso.At(0.3, v, h);
        p.Polygon(
            {{back.x, back.y - 4.5}, {end.x, end.y - 4.5}, {end.x, end.y + 4.5}, {back.x, back.y + 4.5}},
            bark.base);
        p.Polygon(
            {{back.x, back.y - 4.5}, {end.x, end.y - 4.5}, {end.x, end.y - 2.5}, {back.x, back.y - 2.5}},
            bark.light);
        p.Polygon({{back.x, back.y + 2}, {end.x, end.y + 2}, {end.x, end.y + 4.5}, {back.x, back.y + 4.5}},
                  bark.shade);
        p.Ellipse(end.x, end.y, 4, 4.5, pal["wheat"]);
        p.Ellipse(end.x, end.y, 2, 2.2, pal["dune"]);
        p.Dot(static_cast<int>(end.x), static_cast<int>(end.y), pal["wheat"]);
    }
    return c.Finish("logs", 0.36, 0.22);
}

SpriteArt Cactus(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 g = pal["moss"];
    // Paints one upright limb between two rows and rounds its top with an ellipse. Trunk and arms
    // share it, so their light and shade match.
    auto column = [&](int cx, int top, int bottom, int w)
    {
        p.Rect(cx - w / 2, top, w, bottom - top, g);
        p.Rect(cx + w / 2 - 2, top, 2, bottom - top, Darker(g, 0.22));
        p.Rect(cx - w / 2 + 1, top, 1, bottom - top, Lighter(g, 0.25));
        p.Ellipse(cx, top, w / 2.0, 2.5, g);
    };
    column(x, y - 30, y, 8);
    column(x - 8, y - 20, y - 11, 5);
    // The elbow is painted after the arm and runs into the trunk, closing the gap between the two.
    // The one on the right uses the trunk's shade colour, since it starts at the shaded edge.
    p.Rect(x - 8, y - 13, 6, 4, g);
    column(x + 8, y - 25, y - 15, 5);
    p.Rect(x + 2, y - 17, 6, 4, Darker(g, 0.22));
    p.Ball(x, y - 32, 3, 3, MakeRamp(pal["rose"]));
    return c.Finish("cactus", 0.22, 0.16);
}

SpriteArt Reeds(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    for (int k = 0; k < 6; ++k)
    {
        // The remainder scatters the heights without random numbers, so the sprite is the same on
        // every run: 14, 21, 19, 17, 15 and 22 for k = 0 to 5.
        const int rx = x - 9 + k * 4, height = 14 + (k * 7) % 9;
        p.Line(rx, y + (k % 2), rx + (k % 3) - 1, y - height, k % 2 ? pal["moss"] : pal["grass"]);
        // Even stalks carry a brown head. It repeats the lean of the line, minus one, so that its
        // three pixels are centred on the tip.
        if (k % 2 == 0)
            p.Rect(rx + (k % 3) - 2, y - height - 5, 3, 6, pal["walnut"]);
    }
    return c.Finish("reeds");
}

SpriteArt Pond(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Ellipse(x, y, 26, 14, pal["sand"]);
    // The water sits one pixel lower than the sand and is smaller, leaving a bank of three pixels
    // at the back and one at the front, so the surface looks sunken.
    p.Ellipse(x, y + 1, 23, 12, pal["sea"]);
    p.Ellipse(x - 2, y, 20, 10, Lighter(pal["sea"], 0.12));
    p.Line(x - 12, y - 3, x - 5, y - 3, pal["lagoon"]);
    p.Line(x + 4, y + 4, x + 12, y + 4, pal["lagoon"]);
    p.Line(x - 2, y - 6, x + 2, y - 6, pal["ice"]);
    p.Ellipse(x + 9, y - 3, 4, 2, pal["grass"]);
    p.Dot(x + 9, y - 4, pal["rose"]);
    return c.Finish("pond");
}

SpriteArt LilyPad(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Ellipse(x, y, 9, 5, pal["grass"]);
    // A darker wedge from the centre to the right edge stands for the slit in the leaf.
    p.Polygon({{x + 0.0, y + 0.0}, {x + 9.0, y - 1.0}, {x + 8.0, y + 2.0}}, pal["moss"]);
    p.Ellipse(x - 2, y - 1, 5, 2.5, Lighter(pal["grass"], 0.2));
    p.Ball(x - 1, y - 4, 4, 3, MakeRamp(pal["rose"]));
    p.Dot(x - 1, y - 4, pal["lemon"]);
    return c.Finish("lily_pad");
}

SpriteArt Waves(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 foam = pal["ice"];
    // Each crest is two short strokes, rising two pixels and falling again, with a bright dot just
    // above the peak.
    for (const auto& [dx, dy] : {std::pair{-12, -2}, {6, 3}, {-2, 7}})
    {
        p.Line(x + dx, y + dy, x + dx + 3, y + dy - 2, foam);
        p.Line(x + dx + 4, y + dy - 2, x + dx + 7, y + dy, foam);
        p.Dot(x + dx + 3, y + dy - 3, pal["snow"]);
    }
    return c.Finish("waves");
}

SpriteArt HayBale(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp hay = MakeRamp(pal["wheat"]);
    // A round bale standing on its end, the rolled layers showing on top.
    p.Column(x, y - 15, y - 4, 12, 5.5, hay, hay.light);
    p.Ellipse(x, y - 15, 8, 3.6, hay.base);
    p.Ellipse(x, y - 15, 4.5, 2, hay.light);
    p.Rect(x - 1, y - 15, 3, 1, hay.shade);
    for (int k = -8; k <= 8; k += 4)
        p.Rect(x + k, y - 11 + (k * k) / 40, 1, 5, hay.shade);
    // The twine comes after the straw marks so that it crosses them unbroken.
    p.Rect(x - 12, y - 9, 24, 1, pal["rust"]);
    return c.Finish("hay_bale", 0.24, 0.18);
}

SpriteArt Pumpkins(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp r = MakeRamp(pal["pumpkin"]);
    // The third number is the radius s; the height is 0.7 of it, and lifting the centre by the
    // same amount sets the fruit on its spot. The list runs from back to front, so the lowest and
    // smallest covers its neighbours.
    for (const auto& [dx, dy, s] : {std::array{-8, -1, 7}, std::array{7, 2, 6}, std::array{0, 5, 5}})
    {
        p.Ball(x + dx, y + dy - s * 0.7, s, s * 0.7, r);
        p.Line(x + dx, static_cast<int>(y + dy - s * 1.3), x + dx, static_cast<int>(y + dy - 1), r.shade);
        p.Rect(x + dx, static_cast<int>(y + dy - s * 1.4) - 2, 2, 3, pal["moss"]);
    }
    return c.Finish("pumpkins", 0.34, 0.22);
}
} // namespace

// Returns the day set, with the pine free of snow. Sprites that share a function differ by name,
// colours and flags, so a new variant usually needs just another line here.
std::vector<SpriteArt> NatureArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out;
    out.push_back(RoundTree("tree_oak", pal["grass"], pal["bark"], {}, false));
    out.push_back(RoundTree("tree_apple", pal["meadow"], pal["bark"], pal["cherry"], true));
    out.push_back(RoundTree("tree_autumn", pal["pumpkin"], pal["walnut"], {}, false));
    out.push_back(RoundTree("tree_blossom", pal["rose"], pal["walnut"], pal["snow"], true));
    out.push_back(TallTree("tree_poplar", pal["moss"], pal["bark"], false));
    out.push_back(TallTree("tree_birch", pal["meadow"], pal["bark"], true));
    out.push_back(Conifer("tree_pine", pal["pine"], pal["walnut"], false));
    out.push_back(Palm(pal));
    out.push_back(Bush("bush", pal["grass"], {}, false));
    out.push_back(Bush("bush_berry", pal["moss"], pal["berry"], true));
    out.push_back(Bush("bush_rose", pal["grass"], pal["rose"], true));
    out.push_back(Flowers("flowers_red", pal["cherry"], pal));
    out.push_back(Flowers("flowers_yellow", pal["lemon"], pal));
    out.push_back(Flowers("flowers_blue", pal["sky"], pal));
    out.push_back(Flowers("flowers_lilac", pal["lilac"], pal));
    out.push_back(Tulips(pal));
    out.push_back(Sunflower(pal));
    out.push_back(GrassTuft(pal));
    out.push_back(Mushrooms(pal));
    out.push_back(Rock("rock_small", pal, 0.6, false));
    out.push_back(Rock("rock_big", pal, 1.0, false));
    out.push_back(Rock("rock_mossy", pal, 0.9, true));
    out.push_back(Stump(pal));
    out.push_back(Logs(pal));
    out.push_back(Cactus(pal));
    out.push_back(Reeds(pal));
    out.push_back(Pond(pal));
    out.push_back(LilyPad(pal));
    out.push_back(Waves(pal));
    out.push_back(HayBale(pal));
    out.push_back(Pumpkins(pal));
    return out;
}

// Keeps the name of Build's green pine, so it is meant to take that sprite's place; a set holding
// both would carry the name twice.
SpriteArt NatureArt::SnowyPine(const Palette& pal)
{
    return Conifer("tree_pine", pal["pine"], pal["walnut"], true);
}

std::vector<SpriteArt> NatureArt::NightTrees(const Palette& pal)
{
    // Only the leaves are mixed with navy. Bark and apples keep their day colours and so stand out
    // more against the darker crowns.
    auto night = [&](const char* leaf) { return MixColor(pal[leaf], pal["navy"], 0.3); };
    return {RoundTree("tree_oak", night("grass"), pal["bark"], {}, false),
            RoundTree("tree_apple", night("meadow"), pal["bark"], pal["cherry"], true),
            TallTree("tree_birch", night("meadow"), pal["bark"], true)};
}
