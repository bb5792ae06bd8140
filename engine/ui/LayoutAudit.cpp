/*
 * Walks the active layers with the same traversal and draw context the graphics are given, and
 * records one box per graphic in top-left screen pixels. Check then works on those records alone,
 * so it needs no live nodes and reports each broken rule as a line of text. It first finds the
 * topmost full-screen button, then tests widgets one by one while gathering the visible texts and
 * reachable buttons, and finally compares those in pairs.
 */
#include "engine/ui/LayoutAudit.h"

#include "engine/core/Node.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UITraversal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Boxes with y down from the top, as screenshots and the report count.
ScreenRect TopLeftBox(const UIDrawContext& ctx, int screenHeight)
{
    // The draw context has y up, so the new top is the screen height minus the box's upper edge:
    // on a screen 1000 high, a box at y 100 and 50 high gets y 850.
    const ScreenRect box = UITraversal::ScreenBox(ctx);
    return {box.x, float(screenHeight) - (box.y + box.h), box.w, box.h};
}

std::string PathOf(const Node& node, const Node& root)
{
    std::string path = node.Name();
    for (const Node* n = node.Parent(); n && n != &root; n = n->Parent())
        path = n->Name() + "/" + path;
    // For the root itself the loop above starts at its parent and climbs past the layer, so that
    // path is dropped and the bare name returned.
    return &node == &root ? node.Name() : root.Name() + "/" + path;
}

// Where the text's glyphs land: the picture drawn (shrunk as drawing shrinks it), placed by its
// alignment, then its covered pixels.
ScreenRect InkOf(const Text& text, const UIDrawContext& ctx, const ScreenRect& box, int& pixelSize)
{
    // The fitted size is stored before the early returns, so the caller gets it even when there is
    // no texture or no inked pixel.
    const Text::Fitted fitted = text.Fit(ctx);
    pixelSize = fitted.pixelSize;
    if (!fitted.texture)
        return {};
    const Image& pixels = fitted.texture->Pixels();
    const Text::Ink ink = Text::InkOf(pixels);
    if (ink.width == 0)
        return {};
    // Node scale (a popping window) shrinks the picture with the box.
    const float k = ctx.rect.width > 0 ? box.w / (ctx.rect.width * ctx.scaleFactor) : 1.0f;
    // The factor k compares the box on screen with the rectangle at the layer's scale: a rectangle
    // 200 wide at scale 2 should cover 400 pixels, so a box of 200 gives 0.5. A rectangle without
    // width uses 1, which avoids dividing by zero.
    const float w = float(pixels.Width()) * k, h = float(pixels.Height()) * k;
    // Alignment counts row by row through a 3 by 3 table from the upper left, so 5 is column 2,
    // row 1: right, middle. Reordering the enum would break this.
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    const float left = column == 0 ? box.x : column == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
    const float top = row == 0 ? box.y : row == 1 ? box.y + (box.h - h) * 0.5f : box.y + box.h - h;
    return {left + float(ink.x) * k, top + float(ink.y) * k, float(ink.width) * k, float(ink.height) * k};
}

// Each edge of the inner box may stick out by the tolerance, so equal boxes cover each other.
bool Covers(const ScreenRect& outer, const ScreenRect& inner, float tolerance)
{
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.w <= outer.x + outer.w + tolerance &&
           inner.y + inner.h <= outer.y + outer.h + tolerance;
}

bool Under(const std::string& path, const std::string& ancestor)
{
    // The slash must follow the prefix directly; without that test "root/item2" would count as
    // lying under "root/item".
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

// Two buttons of different windows may meet where a board of a window above both hides them.
bool HiddenByAWindowAbove(const std::vector<UIWidgetBox>& widgets, const UIWidgetBox& a, const UIWidgetBox& b,
                          const ScreenRect& area, float tolerance)
{
    // The board has to be in front of just the rearmost button, since hiding one of the two is
    // enough: with buttons at orders 3 and 7, a board at 5 will do. The buttons' own descendants
    // are not accepted as the board.
    const int lower = std::min(a.order, b.order);
    for (const UIWidgetBox& w : widgets)
        if (w.shown && w.order > lower && &w != &a && &w != &b && !Under(w.path, a.path) &&
            !Under(w.path, b.path) && Covers(w.visible, area, tolerance))
            return true;
    return false;
}

// The first widget drawn in front of the button, outside it, that takes the taps on a part of it
// while the rest shows: a player sees the button there, taps it and reaches the widget instead. A
// button hidden whole by a board in front is merely out of sight.
const UIWidgetBox* TakesTapsOver(const std::vector<UIWidgetBox>& widgets, const UIWidgetBox& button,
                                 float tolerance)
{
    const UIWidgetBox* partly = nullptr;
    for (const UIWidgetBox& w : widgets)
    {
        // Widgets of the same layer order are passed over, and so are the button's descendants and
        // ancestors, which belong to it.
        if (!w.takesTaps || w.order <= button.order || Under(w.path, button.path) ||
            Under(button.path, w.path))
            continue;
        // Full cover ends the search with no finding, even if an earlier widget was already noted
        // as a partial cover. That is why the loop runs on after the first partial hit.
        if (Covers(w.visible, button.visible, tolerance))
            return nullptr;
        const ScreenRect both = UITraversal::Intersect(button.visible, w.visible);
        if (!partly && both.w > tolerance && both.h > tolerance)
            partly = &w;
    }
    return partly;
}

std::string Describe(const ScreenRect& r)
{
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.w, r.h);
}
} // namespace

// Records come out in walk order, root by root. Hidden graphics are recorded too, marked as not
// shown, because they may still take taps.
std::vector<UIWidgetBox> LayoutAudit::Collect(int screenWidth, int screenHeight)
{
    std::vector<UIWidgetBox> widgets;
    DrawList scratch;
    // The list only gives the walk the screen size to work with; its contents are not read here.
    scratch.Begin(screenWidth, screenHeight, {});
    for (UILayer* root : UITraversal::ActiveRoots())
    {
        const Node& rootNode = *root->GetNode();
        UITraversal::Walk(
            *root, scratch, screenWidth, screenHeight,
            [&](const Graphic& graphic, const UIDrawContext& ctx)
            {
                const Node& node = *graphic.GetNode();
                UIWidgetBox w;
                w.path = PathOf(node, rootNode);
                w.box = TopLeftBox(ctx, screenHeight);
                w.visible = w.box;
                if (ctx.clipped)
                {
                    // The clip is flipped to y down before it is intersected, to match the box.
                    const ScreenRect clip{ctx.clip.x, float(screenHeight) - ctx.clip.y - ctx.clip.h,
                                          ctx.clip.w, ctx.clip.h};
                    w.visible = UITraversal::Intersect(w.box, clip);
                }
                w.scale = ctx.scaleFactor;
                w.order = ctx.order;
                // The tint's alpha counts as well, so a graphic faded out by its surroundings is
                // treated as hidden.
                w.shown = graphic.color.a * ctx.tint.a > 0.01f;
                const Button* button = node.GetComponent<Button>();
                w.takesTaps = graphic.raycastTarget;
                // The flag goes to the graphic on the button's own node, and only while the button
                // can be pressed; a label on a child node is not a button.
                w.isButton = button && button->Enabled() && button->interactable && graphic.raycastTarget;
                if (const auto* text = dynamic_cast<const Text*>(&graphic))
                {
                    w.isText = true;
                    // Reports are JSON, which only carries valid UTF-8.
                    w.text = RepairedUtf8(text->text);
                    // Ink is measured for shown texts alone. A hidden text keeps an empty ink box,
                    // which the checks use to leave it out.
                    if (w.shown)
                        w.ink = InkOf(*text, ctx, w.box, w.fontPixels);
                }
                widgets.push_back(std::move(w));
            });
    }
    return widgets;
}

std::vector<std::string> LayoutAudit::Check(const std::vector<UIWidgetBox>& widgets, int screenWidth,
                                            int screenHeight, const LayoutRules& rules)
{
    std::vector<std::string> problems;
    const ScreenRect screen{0, 0, float(screenWidth), float(screenHeight)};
    const ScreenRect safe{0, rules.safeTop, float(screenWidth),
                          float(screenHeight) - rules.safeTop - rules.safeBottom};
    const float t = rules.tolerance;
    // Taps on a full-screen mask stop there: what lies below it cannot be reached.
    int reachable = std::numeric_limits<int>::min();
    // Keeps the highest order among full-screen buttons. With one at order 10, a button at 5 is
    // not tested further while those at 10 and 12 are. Without such a button the lowest int lets
    // every order through.
    for (const UIWidgetBox& w : widgets)
        if (w.isButton && Covers(w.visible, screen, t))
            reachable = std::max(reachable, w.order);
    std::vector<const UIWidgetBox*> buttons;
    std::vector<const UIWidgetBox*> texts;
    for (const UIWidgetBox& w : widgets)
    {
        // A transparent button stays in, since a finger can still hit it; a widget masked away
        // completely does not.
        if (w.visible.w <= 0 || w.visible.h <= 0 || !(w.shown || w.isButton))
            continue;
        // A backdrop larger than the screen is meant to cover it whatever its shape.
        const bool backdrop = Covers(w.visible, screen, t);
        if (!backdrop && !Covers(screen, w.visible, t))
            problems.push_back(fmt::format("{} {} leaves the screen", w.path, Describe(w.visible)));
        else if ((w.isButton || (w.isText && w.ink.w > 0)) && !backdrop &&
                 !Covers(safe, w.isButton ? w.visible : w.ink, t))
            problems.push_back(
                fmt::format("{} {} reaches into the tall-screen margin", w.path, Describe(w.visible)));
        if (w.isText && w.ink.w > 0)
            texts.push_back(&w);
        // Half a pixel allows for rounding to whole font sizes. At scale 1.5 and a minimum of 22
        // units the limit is 32.5 pixels: 33 passes and 32 is reported.
        if (w.isText && w.ink.w > 0 && w.fontPixels < rules.minTextUnits * w.scale - 0.5f)
            problems.push_back(fmt::format("{} \"{}\" is drawn at {:.0f} units, under the legible {:.0f}",
                                           w.path, w.text, float(w.fontPixels) / w.scale,
                                           rules.minTextUnits));
        // Measured against the full box and not the visible part, so a text scrolled half out of a
        // mask is not reported.
        if (w.isText && w.ink.w > 0 && !Covers(w.box, w.ink, t))
            problems.push_back(fmt::format("{} \"{}\" needs {} but its box is {}", w.path, w.text,
                                           Describe(w.ink), Describe(w.box)));
        if (w.isButton && !backdrop && w.order >= reachable)
        {
            // The full box counts here as well: a button cut by a mask's edge keeps its real size.
            // Dividing by the scale turns pixels into interface units.
            const float shortest = std::min(w.box.w, w.box.h) / w.scale;
            if (shortest < rules.minTapUnits - 0.5f)
                problems.push_back(
                    fmt::format("{} is {:.0f} units across, too small to tap", w.path, shortest));
            if (const UIWidgetBox* cover = TakesTapsOver(widgets, w, t))
                problems.push_back(fmt::format("{} {} lies under {}, which takes its taps", w.path,
                                               Describe(w.visible), cover->path));
            // The lists hold pointers into the caller's vector, which stays unchanged during the
            // check.
            buttons.push_back(&w);
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
        {
            const ScreenRect both = UITraversal::Intersect(buttons[i]->visible, buttons[j]->visible);
            // The overlap must exceed the tolerance on both axes, so buttons that merely touch or
            // share a thin strip pass.
            if (both.w > t && both.h > t && !HiddenByAWindowAbove(widgets, *buttons[i], *buttons[j], both, t))
                problems.push_back(fmt::format("buttons {} and {} overlap by {}", buttons[i]->path,
                                               buttons[j]->path, Describe(both)));
        }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
        {
            const ScreenRect both = UITraversal::Intersect(texts[i]->ink, texts[j]->ink);
            // Only texts of equal draw order are compared, because a window in front may well
            // cover the texts of one behind it.
            if (texts[i]->order == texts[j]->order && both.w > t && both.h > t)
                problems.push_back(fmt::format("texts {} \"{}\" and {} \"{}\" overlap", texts[i]->path,
                                               texts[i]->text, texts[j]->path, texts[j]->text));
        }
    return problems;
}
