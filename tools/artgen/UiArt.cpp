/*
 * Draws the interface sprites from shapes with fixed coordinates, taking most colours from the
 * palette. Build calls one helper per picture and wraps each result with a pivot, in the centre
 * except for the hand. Most helpers fill their shapes back to front and then call Outline, which
 * paints only transparent pixels beside opaque ones; shapes therefore keep a margin inside the
 * image, and marks meant to have no outline are drawn after it. A palette lacking a colour used
 * here makes the whole build throw.
 */
#include "tools/artgen/UiArt.h"

#include "tools/artgen/Painter.h"

#include <cmath>

namespace
{
constexpr Rgba8 kInk{52, 36, 48, 255};

bool InRounded(int x, int y, int w, int h, int r)
{
    // The nearest point of the inner rectangle that holds the corner centres; along the straight
    // sides one of the two distances is 0.
    const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    const double dx = x - cx, dy = y - cy;
    // The extra 0.25 fills out the curve: for r = 10 the limit is 105.06, so pixel (0, 8) with 104
    // is inside and (0, 7) with 109 is not. Coordinates just outside the image fail too, which
    // Slab relies on.
    return dx * dx + dy * dy <= (r + 0.25) * (r + 0.25);
}

// A chunky rounded slab: dark rim, a lit top line, and a deeper lip along the bottom so it
// reads as something to press. `lip` rows of the height belong to the lip.
Image Slab(int w, int h, int r, Rgba8 fill, int lip)
{
    Image img(w, h);
    const Rgba8 lipColor = Darker(fill, 0.3), light = Lighter(fill, 0.35);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (!InRounded(x, y, w, h, r))
                continue;
            // A pixel of the shape with any of its four neighbours outside is rim. Neighbours may
            // lie beyond the image, because InRounded only calculates and reads no pixel.
            const bool rim = !InRounded(x - 1, y, w, h, r) || !InRounded(x + 1, y, w, h, r) ||
                             !InRounded(x, y - 1, w, h, r) || !InRounded(x, y + 1, w, h, r);
            // The order of the tests is the priority: rim, then lip, then light. With h = 48 and
            // lip = 3 the lip starts at row 44 and fills 44 to 46, as row 47 is all rim; with lip
            // = 0 only that rim row would match, so no lip shows. The light test looks two pixels
            // up and left, which picks the line just inside the rim.
            Rgba8 c = fill;
            if (rim)
                c = kInk;
            else if (y >= h - 1 - lip)
                c = lipColor;
            else if (!InRounded(x, y - 2, w, h, r) || !InRounded(x - 2, y, w, h, r))
                c = light;
            img.At(x, y) = c;
        }
    return img;
}

SpriteArt Centered(const std::string& name, Image img)
{
    // Taken before the move below, after which img must not be measured.
    const double w = img.Width(), h = img.Height();
    return SpriteArt::WithPixelPivot(name, std::move(img), w / 2, h / 2);
}

Image Star(int size, Rgba8 fill)
{
    Image img(size, size);
    Painter p(img);
    std::vector<PointF> pts;
    // The 1.5 pixels left around the tips make room for the outline.
    const double c = size / 2.0, outer = size / 2.0 - 1.5, inner = outer * 0.48;
    for (int k = 0; k < 10; ++k)
    {
        // Starts at the top, since y grows downwards, and turns clockwise by 36 degrees a step;
        // even points are tips and odd ones the notches between them.
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? inner : outer;
        // The lower tips reach only about 0.81 of the radius below the centre, so a shift of 0.8
        // down balances the star in its square.
        pts.push_back({c + r * std::cos(a), c + 0.8 + r * std::sin(a)});
    }
    p.Polygon(pts, fill);
    // Light the upper-left arms.
    std::vector<PointF> lit = {pts[8], pts[9], pts[0], {c, c + 0.8}};
    // Points 8, 9 and 0 are the left tip, the notch after it and the top tip; closing through the
    // centre lights half of each arm.
    p.Polygon(lit, Lighter(fill, 0.35));
    p.Polygon({pts[3], pts[4], pts[5], pts[6], {c, c + 0.8}}, Darker(fill, 0.15));
    p.Outline();
    return img;
}

Image Bucket(const Palette& pal)
{
    Image img(26, 26);
    Painter p(img);
    p.Polygon({{4, 9}, {22, 9}, {20, 24}, {6, 24}}, pal["sky"]);
    // The shade and the light strip reuse the sloping edges of the body, so neither spills past
    // it.
    p.Polygon({{15, 9}, {22, 9}, {20, 24}, {15, 24}}, Darker(pal["sky"], 0.2));
    p.Polygon({{4, 9}, {7, 9}, {8, 24}, {6, 24}}, Lighter(pal["sky"], 0.3));
    // The paint's ellipse covers the straight top edge of the body, and the two rectangles below
    // it form a narrowing drip.
    p.Ellipse(13, 9, 9, 3, pal["cherry"]);
    p.Ellipse(12, 8.5, 6, 1.6, Lighter(pal["cherry"], 0.3));
    p.Rect(5, 10, 3, 6, pal["cherry"]);
    p.Rect(6, 16, 2, 2, pal["cherry"]);
    // Called before the handle, whose lines are already ink and would otherwise get a further
    // outline.
    p.Outline();
    // The handle arches over the rim.
    p.Line(4, 7, 6, 2, kInk);
    p.Line(6, 2, 20, 2, kInk);
    p.Line(20, 2, 22, 7, kInk);
    return img;
}

Image Lock(const Palette& pal)
{
    Image img(20, 24);
    Painter p(img);
    const Rgba8 metal = pal["honey"];
    for (int y = 2; y < 12; ++y)
        for (int x = 3; x < 17; ++x)
        {
            const double dx = x + 0.5 - 10, dy = y + 0.5 - 10;
            // Distance from (10, 10) to the pixel's centre; the band from 4 to 7 above row 11 is
            // the upper half of a ring, the shackle.
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 4 && d <= 7 && y < 11)
                p.Dot(x, y, pal["stone"]);
        }
    // Drawn after the shackle so that the body covers its lower ends and the two join.
    p.Rect(2, 10, 16, 12, metal);
    p.Rect(2, 10, 16, 2, Lighter(metal, 0.35));
    p.Rect(2, 19, 16, 3, Darker(metal, 0.25));
    p.Rect(9, 13, 2, 5, kInk);
    p.Rect(8, 13, 4, 2, kInk);
    p.Outline();
    return img;
}

Image Hand(const Palette& pal)
{
    Image img(26, 30);
    Painter p(img);
    const Rgba8 skin = pal["snow"], shade = Darker(pal["snow"], 0.15);
    p.Rect(8, 2, 5, 16, skin); // pointing finger
    p.Ellipse(10.5, 2.5, 2.5, 2, skin);
    p.Rect(13, 11, 4, 8, skin);
    p.Rect(17, 12, 4, 8, skin);
    p.Rect(4, 14, 4, 6, skin); // thumb
    p.Polygon({{4, 19}, {21, 19}, {20, 27}, {8, 27}}, skin);
    // Thin shaded strips part the fingers, which would otherwise merge into one block of the same
    // colour.
    p.Rect(13, 11, 1, 5, shade);
    p.Rect(17, 12, 1, 5, shade);
    p.Rect(9, 20, 12, 7, shade);
    p.Rect(8, 26, 12, 2, pal["sky"]);
    p.Outline();
    return img;
}

Image Cross(int size)
{
    Image img(size, size);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    for (int k = 3; k < size - 3; ++k)
    {
        p.Rect(k - 1, k - 1, 3, 3, white);
        // The mirror image of the first stroke: for size 18 and k = 3 the strokes cover columns 2
        // to 4 and 13 to 15.
        p.Rect(size - k - 2, k - 1, 3, 3, white);
    }
    p.Outline();
    return img;
}

Image Gear(const Palette& pal)
{
    Image img(22, 22);
    Painter p(img);
    const Rgba8 metal = pal["snow"];
    for (int k = 0; k < 8; ++k)
    {
        const double a = k * M_PI / 4, cx = 11 + 7.5 * std::cos(a), cy = 11 + 7.5 * std::sin(a);
        // Eight square teeth 45 degrees apart; the disc drawn next covers their inner halves.
        p.Rect(static_cast<int>(std::lround(cx - 2)), static_cast<int>(std::lround(cy - 2)), 4, 4, metal);
    }
    p.Ellipse(11, 11, 7.5, 7.5, metal);
    // Offset to the lower right and mostly covered by the next disc, which leaves a shaded
    // crescent.
    p.Ellipse(12, 12, 6, 6, Darker(metal, 0.12));
    p.Ellipse(11, 11, 5.5, 5.5, metal);
    // Painter overwrites instead of blending, so a transparent colour cuts a hole. It has to come
    // before Outline for the hole to get an edge of its own.
    p.Ellipse(11, 11, 2.8, 2.8, Rgba8{0, 0, 0, 0});
    p.Outline();
    return img;
}

Image Note(bool crossed)
{
    Image img(22, 22);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    p.Ellipse(6.5, 16.5, 3.5, 2.8, white);
    p.Ellipse(15.5, 14.5, 3.5, 2.8, white);
    p.Rect(9, 4, 2, 13, white);
    p.Rect(18, 2, 2, 13, white);
    p.Polygon({{9, 4}, {20, 1}, {20, 5}, {9, 8}}, white);
    p.Outline();
    // The red stroke goes on after Outline, so it crosses the note without a dark edge.
    if (crossed)
        for (int k = 2; k < 20; ++k)
            p.Rect(k, k, 2, 2, Rgba8{206, 36, 64, 255});
    return img;
}

// The colour-blind switch: an eye whose iris carries a triangle, the mode's kind of mark.
Image Eye(const Palette& pal)
{
    Image img(26, 22);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    p.Polygon({{1, 11}, {6, 5}, {13, 3}, {20, 5}, {25, 11}, {20, 17}, {13, 19}, {6, 17}}, white);
    p.Ellipse(13, 11, 6, 6, pal["sea"]);
    p.Polygon({{13, 6.5}, {17.5, 14.5}, {8.5, 14.5}}, kInk);
    p.Dot(11, 7, white);
    p.Outline();
    return img;
}

Image Speaker(bool crossed)
{
    Image img(24, 22);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    p.Rect(3, 8, 4, 6, white);
    p.Polygon({{6, 8}, {12, 3}, {12, 19}, {6, 14}}, white);
    // The sound waves and the red cross share the same space, so only one of them is drawn.
    if (!crossed)
    {
        p.Rect(15, 8, 2, 6, white);
        p.Rect(18, 5, 2, 12, white);
    }
    p.Outline();
    if (crossed)
        for (int k = 0; k < 7; ++k)
        {
            p.Rect(14 + k, 7 + k, 2, 2, Rgba8{206, 36, 64, 255});
            p.Rect(20 - k, 7 + k, 2, 2, Rgba8{206, 36, 64, 255});
        }
    return img;
}

Image Arrow()
{
    Image img(22, 20);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    p.Polygon({{2, 10}, {10, 2}, {10, 7}, {19, 7}, {19, 13}, {10, 13}, {10, 18}}, white);
    p.Outline();
    return img;
}

Image Plus()
{
    Image img(18, 18);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    p.Rect(7, 2, 4, 14, white);
    p.Rect(2, 7, 14, 4, white);
    p.Outline();
    return img;
}

// The advert mark; crossed, it says no advert can be shown.
Image Play(bool crossed)
{
    Image img(20, 20);
    Painter p(img);
    p.Polygon({{5, 2}, {17, 10}, {5, 18}}, Rgba8{255, 255, 255, 255});
    p.Outline();
    if (crossed)
        for (int k = 2; k < 16; ++k)
            p.Rect(k, k, 2, 2, Rgba8{206, 36, 64, 255});
    return img;
}

Image Replay()
{
    Image img(22, 22);
    Painter p(img);
    const Rgba8 white{255, 255, 255, 255};
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
        {
            const double dx = x + 0.5 - 11, dy = y + 0.5 - 11, d = std::sqrt(dx * dx + dy * dy);
            // Keeps a ring between radii 5 and 8 but leaves out most of the upper right quarter
            // for the arrowhead. The 0.3 lets the ring run about 17 degrees past the top: (12, 4)
            // stays, (13, 4) is cut.
            if (d >= 5 && d <= 8 && !(dx > 0 && dy < 0 && dx > -dy * 0.3))
                p.Dot(x, y, white);
        }
    p.Polygon({{12, 0}, {20, 4}, {12, 9}}, white);
    p.Outline();
    return img;
}

Image Swatch(Rgba8 c)
{
    Image img(26, 26);
    Painter p(img);
    // The ink disc is itself the edge, 1.5 pixels wider than the next one, so Outline is not
    // needed.
    p.Ellipse(13, 13, 12, 12, kInk);
    p.Ellipse(13, 13, 10.5, 10.5, Darker(c, 0.2));
    p.Ellipse(12.5, 12, 9.5, 9, c);
    p.Ellipse(9, 8, 3, 2.2, Lighter(c, 0.45));
    return img;
}

Image ProgressFill(const Palette& pal)
{
    // Opaque to its borders, and two pixels smaller on each side than the 64 x 12 of
    // "progress_frame".
    Image img(60, 8);
    Painter p(img);
    const Rgba8 g = pal["grass"];
    p.Rect(0, 0, 60, 8, g);
    p.Rect(0, 0, 60, 2, Lighter(g, 0.4));
    p.Rect(0, 6, 60, 2, Darker(g, 0.2));
    return img;
}
} // namespace

std::vector<SpriteArt> UiArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out;
    out.push_back(Centered("panel", Slab(48, 48, 10, pal["cream"], 3)));
    out.push_back(Centered("panel_inner", Slab(32, 32, 6, pal["sand"], 0)));
    out.push_back(Centered("panel_dark", Slab(48, 48, 10, pal["navy"], 3)));
    out.push_back(Centered("button_green", Slab(64, 28, 9, pal["grass"], 3)));
    out.push_back(Centered("button_blue", Slab(64, 28, 9, pal["sea"], 3)));
    out.push_back(Centered("button_orange", Slab(64, 28, 9, pal["pumpkin"], 3)));
    out.push_back(Centered("button_grey", Slab(64, 28, 9, pal["stone"], 3)));
    // Radius 15 leaves only rows and columns 15 and 16 straight, so the slab looks like a disc.
    out.push_back(Centered("button_round", Slab(32, 32, 15, pal["lagoon"], 3)));
    out.push_back(Centered("button_round_green", Slab(32, 32, 15, pal["grass"], 3)));
    out.push_back(Centered("star", Star(26, pal["lemon"])));
    out.push_back(Centered("star_empty", Star(26, pal["stone"])));
    out.push_back(Centered("star_small", Star(14, pal["lemon"])));
    out.push_back(Centered("bucket", Bucket(pal)));
    out.push_back(Centered("progress_frame", Slab(64, 12, 5, pal["walnut"], 0)));
    out.push_back(Centered("progress_fill", ProgressFill(pal)));
    out.push_back(Centered("lock", Lock(pal)));
    // The pivot is at the fingertip, so placing the hand at a point makes it point there.
    out.push_back(SpriteArt::WithPixelPivot("hand", Hand(pal), 10, 1));
    out.push_back(Centered("icon_close", Cross(18)));
    out.push_back(Centered("icon_gear", Gear(pal)));
    out.push_back(Centered("icon_music", Note(false)));
    out.push_back(Centered("icon_music_off", Note(true)));
    out.push_back(Centered("icon_sound", Speaker(false)));
    out.push_back(Centered("icon_sound_off", Speaker(true)));
    out.push_back(Centered("icon_eye", Eye(pal)));
    out.push_back(Centered("icon_back", Arrow()));
    out.push_back(Centered("icon_plus", Plus()));
    out.push_back(Centered("icon_video", Play(false)));
    out.push_back(Centered("icon_no_video", Play(true)));
    out.push_back(Centered("icon_replay", Replay()));
    // One swatch per palette entry in file order; a new colour gets its sprite without a change
    // here.
    for (const Palette::Entry& e : pal.Entries())
        out.push_back(Centered("swatch_" + e.name, Swatch(e.color)));
    return out;
}
