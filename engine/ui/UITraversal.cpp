/*
 * Walks a root layer's node tree and calls a visitor for each enabled graphic with the rectangle,
 * matrix, clip, tint and order that apply there. Walk lays the root out first, fills the starting
 * context from it and passes control to WalkNode, which recurses through the active children. The
 * context is passed by value, so what a node changes reaches its own subtree and not its siblings.
 */
#include "engine/ui/UITraversal.h"

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UILayer.h"

#include <algorithm>

namespace
{
struct NodeParts
{
    // Each slot holds the first component of its kind on the node, or null.
    RectTransform* rect = nullptr;
    UILayer* layer = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    Button* button = nullptr;
    bool hasDrawable = false;
};

struct WalkState
{
    // A reference to the caller's visitor, so the state must not outlive the Walk call.
    const UITraversal::Visitor& visit;
    bool drawables;
    DrawList scratch;
};

NodeParts PartsOf(const Node& node)
{
    NodeParts p;
    for (const auto& owned : node.Components())
    {
        Component* c = owned.get();
        // Destroyed components can still be in the node's list. Disabled ones are kept here;
        // WalkNode tests the enabled flag where it matters.
        if (c->IsDestroyed())
            continue;
        if (!p.rect)
            if (auto* r = dynamic_cast<RectTransform*>(c))
            {
                p.rect = r;
                continue;
            }
        if (!p.graphic)
            if (auto* g = dynamic_cast<Graphic*>(c))
            {
                p.graphic = g;
                continue;
            }
        if (!p.layer)
            if (auto* l = dynamic_cast<UILayer*>(c))
            {
                p.layer = l;
                continue;
            }
        if (!p.mask)
            if (auto* m = dynamic_cast<Mask*>(c))
            {
                p.mask = m;
                continue;
            }
        if (!p.layout)
            if (auto* lg = dynamic_cast<LayoutGroup*>(c))
            {
                p.layout = lg;
                continue;
            }
        if (!p.button)
            if (auto* b = dynamic_cast<Button*>(c))
            {
                p.button = b;
                continue;
            }
        p.hasDrawable = p.hasDrawable || dynamic_cast<DrawableComponent*>(c) != nullptr;
    }
    return p;
}

// Sprites and particles draw through the interface's mapping, then join the list as interface
// quads of the current order, clipped like the graphics around them.
void AppendDrawables(const Node& node, const UIDrawContext& ctx, WalkState& state)
{
    for (const auto& owned : node.Components())
    {
        auto* d = dynamic_cast<const DrawableComponent*>(owned.get());
        if (!d || !d->IsActiveAndEnabled() || d->layer != UILayer::kDrawableLayer)
            continue;
        // The scratch list is begun anew for each drawable, so the loop below copies that
        // drawable's quads alone.
        state.scratch.Begin(ctx.list->Width(), ctx.list->Height(), {});
        DrawContext drawContext(state.scratch, ctx.mapping);
        d->AppendDraws(drawContext);
        state.scratch.Finish();
        for (size_t i = 0; i < state.scratch.Count(); ++i)
        {
            DrawQuad quad = state.scratch.At(i);
            if (ctx.clipped)
            {
                quad.clipped = true;
                quad.clip = ctx.clip;
            }
            ctx.list->AddUI(ctx.order, std::move(quad));
        }
    }
}

void WalkNode(Node& node, UIDrawContext ctx, const UIRect& parentRect, WalkState& state)
{
    const NodeParts parts = PartsOf(node);
    // Applied before the rectangles of this node and its children are worked out, so the layout's
    // changes count in this same walk.
    if (parts.layout && parts.layout->Enabled())
        parts.layout->Apply();
    // A node without a RectTransform gets an empty rectangle at the origin, and its children are
    // laid out against that.
    ctx.rect = parts.rect ? parts.rect->Layout(parentRect) : UIRect{};
    ctx.world = ctx.world * node.LocalMatrix();
    // The new order holds for the whole subtree until a deeper layer overrides it again.
    if (parts.layer && parts.layer->Enabled() && parts.layer->overrideSorting)
        ctx.order = parts.layer->sortingOrder;
    // Tints multiply down the tree, so a pressed button colours its label and icons along with
    // itself.
    if (parts.button && parts.button->IsPressed())
        ctx.tint = ctx.tint * parts.button->pressedTint;
    if (parts.graphic && parts.graphic->Enabled())
        state.visit(*parts.graphic, ctx);
    if (parts.hasDrawable && state.drawables)
        AppendDrawables(node, ctx, state);
    // This comes after the node's own graphic was visited, so a mask clips its children and not
    // itself. The clip is an upright screen box: a rotated mask cuts at the box around it, not at
    // its slanted edges.
    if (parts.mask && parts.mask->Enabled())
    {
        const ScreenRect box = UITraversal::ScreenBox(ctx);
        // A nested mask can narrow the clip it inherits but not widen it.
        ctx.clip = ctx.clipped ? UITraversal::Intersect(ctx.clip, box) : box;
        ctx.clipped = true;
    }
    // Children come after their parent and in list order, so later siblings draw in front. An
    // inactive child takes its whole subtree out of the walk.
    for (const auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroyed())
            WalkNode(*child, ctx, ctx.rect, state);
}
} // namespace

std::vector<UILayer*> UITraversal::ActiveRoots()
{
    std::vector<UILayer*> roots;
    // Nested layers are left out because the walk of their root reaches them; listing them here
    // would visit them twice.
    for (UILayer* layer : UILayer::AllEnabled())
        if (layer->GetNode() && layer->GetNode()->ActiveInHierarchy() && layer->IsRoot())
            roots.push_back(layer);
    return roots;
}

void UITraversal::Walk(UILayer& root, DrawList& list, int screenWidth, int screenHeight, const Visitor& visit,
                       bool drawables)
{
    // Must come first: the mapping, the scale factor and the root's local matrix read below are
    // set by this call.
    root.UpdateRootLayout(screenWidth, screenHeight);
    Node& node = *root.GetNode();
    UIDrawContext ctx;
    ctx.list = &list;
    ctx.mapping = root.Mapping();
    ctx.order = root.sortingOrder;
    ctx.scaleFactor = root.ScaleFactor();
    const Node* parent = node.Parent();
    // Starts from the parent's matrix, as WalkNode multiplies in the root's own local matrix;
    // using the root's world matrix would apply it twice.
    ctx.world = parent ? parent->LocalToWorld() : Mat4::Identity();
    WalkState state{visit, drawables, {}};
    WalkNode(node, ctx, UIRect{}, state);
}

ScreenRect UITraversal::ScreenBox(const UIDrawContext& ctx)
{
    const UIRect& r = ctx.rect;
    const Vec2 pts[4] = {ctx.ToScreen({r.x, r.y}), ctx.ToScreen({r.x + r.width, r.y}),
                         ctx.ToScreen({r.x + r.width, r.y + r.height}), ctx.ToScreen({r.x, r.y + r.height})};
    // Starting from the first corner and widening over the four gives an upright box: a 10x10
    // square turned by 45 degrees yields about 14.1x14.1.
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Vec2& p : pts)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenRect UITraversal::Intersect(const ScreenRect& a, const ScreenRect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10; the width of -10 is raised to 0, so the
    // result is empty rather than inverted.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
