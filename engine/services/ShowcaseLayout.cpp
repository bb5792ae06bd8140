/*
 * Sizes the parts of a full-screen picture show and its banner from the screen's width and height,
 * and turns rectangles, sprites, lines and digits into quads for a draw list. The rectangles come
 * from one call and are plain values, so a changed screen size needs a new call. The drawing
 * helpers keep no state: digits are made of rectangles, the two button marks of slanted bars, and
 * each quad goes to the layer the caller names.
 */
#include "engine/services/ShowcaseLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

ShowcaseLayout ShowcaseLayout::For(int width, int height)
{
    ShowcaseLayout l;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // The shorter side sets the sizes, so turning the screen keeps them: 1080 x 1920 and 1920 x
    // 1080 both give a picture side of 864.
    float unit = std::min(w, h);
    l.screen = {0, 0, w, h};
    float side = unit * 0.8f;
    l.picture = {(w - side) / 2, h * 0.52f - side / 2, side, side};
    l.countdownBar = {l.picture.x, l.picture.y - unit * 0.06f, side, unit * 0.02f};
    float button = unit * 0.11f;
    l.cornerButton = {w - button * 1.3f, h - button * 1.3f, button, button};
    l.digits = {button * 0.3f, h - button * 1.3f, button * 0.6f, button};
    // The floor of 24 pixels takes over once the shorter side is under 200.
    l.banner = {0, 0, w, std::max(unit * 0.12f, 24.0f)};
    return l;
}

void ShowcaseLayout::AddRect(DrawList& list, int layer, ScreenRect r, Color color)
{
    DrawQuad quad;
    quad.position = {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
    quad.color = color;
    list.AddUI(layer, std::move(quad));
}

void ShowcaseLayout::AddPicture(DrawList& list, int layer, const Sprite& sprite, ScreenRect frame,
                                float alpha)
{
    PixelRect px = sprite.Rect();
    // An empty rectangle would divide by zero in the scale below.
    if (px.w <= 0 || px.h <= 0 || !sprite.GetTexture())
        return;
    // The smaller ratio fits both sides: a 200 x 100 sprite in an 864 square scales by 4.32 to 864
    // x 432, with 216 left above and below.
    float scale = std::min(frame.w / px.w, frame.h / px.h);
    float w = px.w * scale, h = px.h * scale;
    float x = frame.x + (frame.w - w) / 2, y = frame.y + (frame.h - h) / 2;
    DrawQuad quad;
    quad.texture = sprite.GetTexture();
    quad.position = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    float u0 = static_cast<float>(px.x), u1 = static_cast<float>(px.x + px.w);
    float vTop = static_cast<float>(px.y), vBottom = static_cast<float>(px.y + px.h);
    // Texture rows count downwards while the screen's y goes up, so the bottom corners take the
    // larger v.
    quad.uv = {Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u1, vTop}, Vec2{u0, vTop}};
    quad.color = {1, 1, 1, alpha};
    list.AddUI(layer, std::move(quad));
}

void ShowcaseLayout::AddBar(DrawList& list, int layer, Vec2 from, Vec2 to, float thickness, Color color)
{
    Vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0)
        return;
    // The normal is half the thickness long: from (0, 0) to (30, 40) with thickness 10 it is (-4,
    // 3), 5 to each side.
    Vec2 n = Vec2{-d.y, d.x} * (thickness / 2 / length);
    DrawQuad quad;
    quad.position = {from - n, to - n, to + n, from + n};
    quad.color = color;
    list.AddUI(layer, std::move(quad));
}

void ShowcaseLayout::AddNumber(DrawList& list, int layer, int value, ScreenRect box, Color color)
{
    // Segments a..g of each digit, as bits 0..6.
    static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Clamping at zero also keeps a minus sign out of the table lookup.
    std::string text = std::to_string(std::max(value, 0));
    float digitW = box.w, t = box.w * 0.18f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        int bits = kSegments[text[i] - '0'];
        // The box measures one digit; further digits follow to its right, 1.3 widths apart.
        float x0 = box.x + i * digitW * 1.3f, x1 = x0 + digitW;
        float y0 = box.y, ym = box.y + box.h / 2, y1 = box.y + box.h;
        const ScreenRect segments[7] = {{x0, y1 - t, digitW, t},    {x1 - t, ym, t, box.h / 2},
                                        {x1 - t, y0, t, box.h / 2}, {x0, y0, digitW, t},
                                        {x0, y0, t, box.h / 2},     {x0, ym, t, box.h / 2},
                                        {x0, ym - t / 2, digitW, t}};
        for (int s = 0; s < 7; ++s)
            if (bits & (1 << s))
                AddRect(list, layer, segments[s], color);
    }
}

void ShowcaseLayout::AddSkipMark(DrawList& list, int layer, ScreenRect b, Color color)
{
    float t = b.w * 0.09f;
    // The second chevron starts at 0.52 and its tip ends at 0.72, which centres the pair in the
    // button.
    for (float offset : {0.28f, 0.52f})
    {
        Vec2 top{b.x + b.w * offset, b.y + b.h * 0.72f};
        Vec2 tip{b.x + b.w * (offset + 0.2f), b.y + b.h * 0.5f};
        Vec2 bottom{b.x + b.w * offset, b.y + b.h * 0.28f};
        AddBar(list, layer, top, tip, t, color);
        AddBar(list, layer, tip, bottom, t, color);
    }
}

void ShowcaseLayout::AddCloseMark(DrawList& list, int layer, ScreenRect b, Color color)
{
    float t = b.w * 0.1f;
    AddBar(list, layer, {b.x + b.w * 0.28f, b.y + b.h * 0.28f}, {b.x + b.w * 0.72f, b.y + b.h * 0.72f}, t,
           color);
    AddBar(list, layer, {b.x + b.w * 0.28f, b.y + b.h * 0.72f}, {b.x + b.w * 0.72f, b.y + b.h * 0.28f}, t,
           color);
}
