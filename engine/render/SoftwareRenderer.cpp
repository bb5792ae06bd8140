/*
 * Paints the list's quads in turn over the clear colour, each as two triangles tested at pixel
 * centres. Positions arrive with y growing upward and are flipped to rows growing downward before
 * any edge is tested. The scissor and the texel rectangle are worked out once per quad and handed
 * to both triangles. Blending reads what is already in the target, so the result depends on the
 * list's order.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
std::uint8_t ToByte(float v)
{
    // Rounds to nearest and clamps: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

// Straight-alpha "over", in whole numbers so every platform gives the same bytes.
void Blend(Rgba8& dst, int r, int g, int b, int a)
{
    if (a <= 0)
        return;
    if (a >= 255)
    {
        dst = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
        return;
    }
    const int inv = 255 - a;
    // Adding 127 before the division rounds to nearest: 200 over 100 at alpha 128 gives 38427 /
    // 255, which is 150.
    auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * a + d * inv + 127) / 255); };
    dst.r = mix(r, dst.r);
    dst.g = mix(g, dst.g);
    dst.b = mix(b, dst.b);
    // An opaque target stays opaque: at alpha 128 over 255 this is 128 + 127 = 255.
    dst.a = static_cast<std::uint8_t>(a + (dst.a * inv + 127) / 255);
}

// Edges that own their pixels under the top-left rule (for a clockwise-on-screen triangle).
bool IsTopLeft(float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    // With rows growing downward and clockwise winding, a top edge runs level to the right and a
    // left edge runs upward.
    return (dy == 0 && dx > 0) || dy < 0;
}
} // namespace

void SoftwareRenderer::Render(const DrawList& list)
{
    if (target_.Width() != list.Width() || target_.Height() != list.Height())
        target_ = Image(list.Width(), list.Height());
    const Color c = list.ClearColor();
    target_.Fill({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    for (size_t i = 0; i < list.Count(); ++i)
        DrawQuad(list.At(i));
}

void SoftwareRenderer::DrawQuad(const ::DrawQuad& quad)
{
    const float h = static_cast<float>(target_.Height());
    int x0 = 0, y0 = 0, x1 = target_.Width(), y1 = target_.Height();
    if (quad.clipped)
    {
        // Gives the first pixel whose centre is at or past the edge: 10.2 gives 10, 10.6 gives 11.
        // The far side uses the same rounding as an exclusive end, so clips that touch share no
        // pixel.
        x0 = std::max(x0, static_cast<int>(std::ceil(quad.clip.x - 0.5f)));
        x1 = std::min(x1, static_cast<int>(std::ceil(quad.clip.x + quad.clip.w - 0.5f)));
        // The flip swaps top and bottom: at height 100, a clip with y 20 and height 30 covers rows
        // 50 to 79.
        y0 = std::max(y0, static_cast<int>(std::ceil(h - (quad.clip.y + quad.clip.h) - 0.5f)));
        y1 = std::min(y1, static_cast<int>(std::ceil(h - quad.clip.y - 0.5f)));
    }
    // Texels are clamped to the quad's own rectangle so no neighbour on the page bleeds in.
    PixelRect texels;
    if (quad.texture)
    {
        // Takes the extremes of all four corners, so mirrored or turned quads give the same
        // rectangle.
        float u0 = quad.uv[0].x, u1 = u0, v0 = quad.uv[0].y, v1 = v0;
        for (const Vec2& uv : quad.uv)
        {
            u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x);
            v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
        }
        texels.x = std::clamp(static_cast<int>(std::floor(u0)), 0, quad.texture->Width() - 1);
        texels.y = std::clamp(static_cast<int>(std::floor(v0)), 0, quad.texture->Height() - 1);
        // The lower bound of x + 1 keeps at least one texel even when the corners share one u, so
        // the clamp while sampling has a valid range.
        texels.w =
            std::clamp(static_cast<int>(std::ceil(u1)), texels.x + 1, quad.texture->Width()) - texels.x;
        texels.h =
            std::clamp(static_cast<int>(std::ceil(v1)), texels.y + 1, quad.texture->Height()) - texels.y;
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {quad.position[i].x, h - quad.position[i].y, quad.uv[i].x, quad.uv[i].y};
    DrawTriangle(v[0], v[1], v[2], quad, x0, y0, x1, y1, texels);
    DrawTriangle(v[0], v[2], v[3], quad, x0, y0, x1, y1, texels);
}

void SoftwareRenderer::DrawTriangle(const Vertex& a, const Vertex& b0, const Vertex& c0,
                                    const ::DrawQuad& quad, int clipX0, int clipY0, int clipX1, int clipY1,
                                    const PixelRect& texels)
{
    // Twice the signed area of p, q and the point; positive when the three run clockwise on
    // screen.
    auto edge = [](const Vertex& p, const Vertex& q, float x, float y)
    { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    float area = edge(a, b0, c0.x, c0.y);
    // The area is a divisor below, so zero must stop here. A NaN or infinite corner makes it
    // non-finite and is kept away from the integer casts.
    if (area == 0 || !std::isfinite(area))
        return;
    // One winding for all triangles, so one fill rule covers both halves of any quad.
    const Vertex& b = area > 0 ? b0 : c0;
    const Vertex& c = area > 0 ? c0 : b0;
    area = std::abs(area);

    // The bounding box is cut to the clip, whose far sides are exclusive, hence the - 1 on the
    // maxima.
    const int minX = std::max(clipX0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int maxX = std::min(clipX1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int minY = std::max(clipY0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int maxY = std::min(clipY1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    if (minX > maxX || minY > maxY)
        return;

    const bool ownBC = IsTopLeft(b.x, b.y, c.x, c.y);
    const bool ownCA = IsTopLeft(c.x, c.y, a.x, a.y);
    const bool ownAB = IsTopLeft(a.x, a.y, b.x, b.y);
    const int tr = ToByte(quad.color.r), tg = ToByte(quad.color.g), tb = ToByte(quad.color.b),
              ta = ToByte(quad.color.a);
    const Image* page = quad.texture ? &quad.texture->Pixels() : nullptr;

    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            // Each weight is measured against the edge opposite its corner, which is why wa goes
            // with ownBC. Together they add up to the area, apart from rounding.
            const float wa = edge(b, c, px, py), wb = edge(c, a, px, py), wc = edge(a, b, px, py);
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            // A centre exactly on an edge is drawn only if this triangle owns the edge. A
            // neighbour runs the shared edge the other way, so one of the two owns it and a
            // translucent pair does not blend twice there.
            if ((wa == 0 && !ownBC) || (wb == 0 && !ownCA) || (wc == 0 && !ownAB))
                continue;
            int r = tr, g = tg, bl = tb, al = ta;
            if (page)
            {
                const float u = (wa * a.u + wb * b.u + wc * c.u) / area;
                const float v = (wa * a.v + wb * b.v + wc * c.v) / area;
                // Rounding can land u on the far border: with x 10 and w 16, a u of 26 is brought
                // back to texel 25.
                const int tx = std::clamp(static_cast<int>(std::floor(u)), texels.x, texels.x + texels.w - 1);
                const int ty = std::clamp(static_cast<int>(std::floor(v)), texels.y, texels.y + texels.h - 1);
                const Rgba8 t = page->At(tx, ty);
                // A tint of 255 leaves the texel's value exactly as it was.
                r = (t.r * tr + 127) / 255;
                g = (t.g * tg + 127) / 255;
                bl = (t.b * tb + 127) / 255;
                al = (t.a * ta + 127) / 255;
            }
            Blend(target_.At(x, y), r, g, bl, al);
        }
}
