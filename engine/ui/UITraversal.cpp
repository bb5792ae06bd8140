#include "engine/ui/UITraversal.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UILayer.h"

#include <algorithm>

namespace
{
struct NodeParts
{
    RectTransform* rect = nullptr;
    UILayer* layer = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
};

NodeParts PartsOf(const Node& node)
{
    NodeParts p;
    for (const auto& owned : node.Components())
    {
        Component* c = owned.get();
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
                p.layout = lg;
    }
    return p;
}

ScreenRect ScreenBox(const UIDrawContext& ctx)
{
    const UIRect& r = ctx.rect;
    const Vec2 pts[4] = {ctx.ToScreen({r.x, r.y}), ctx.ToScreen({r.x + r.width, r.y}),
                         ctx.ToScreen({r.x + r.width, r.y + r.height}), ctx.ToScreen({r.x, r.y + r.height})};
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Vec2& p : pts)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void WalkNode(Node& node, UIDrawContext ctx, const UIRect& parentRect, const UITraversal::Visitor& visit)
{
    const NodeParts parts = PartsOf(node);
    if (parts.layout && parts.layout->Enabled())
        parts.layout->Apply();
    ctx.rect = parts.rect ? parts.rect->Layout(parentRect) : UIRect{};
    ctx.world = ctx.world * node.LocalMatrix();
    if (parts.layer && parts.layer->Enabled() && parts.layer->overrideSorting)
        ctx.order = parts.layer->sortingOrder;
    if (parts.graphic && parts.graphic->Enabled())
        visit(*parts.graphic, ctx);
    if (parts.mask && parts.mask->Enabled())
    {
        const ScreenRect box = ScreenBox(ctx);
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, box) : box;
        ctx.clipped = true;
    }
    for (const auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroyed())
            WalkNode(*child, ctx, ctx.rect, visit);
}
} // namespace

std::vector<UILayer*> UITraversal::ActiveRoots()
{
    std::vector<UILayer*> roots;
    for (UILayer* layer : UILayer::AllEnabled())
        if (layer->GetNode() && layer->GetNode()->ActiveInHierarchy() && layer->IsRoot())
            roots.push_back(layer);
    return roots;
}

void UITraversal::Walk(UILayer& root, DrawList& list, int screenWidth, int screenHeight, const Visitor& visit)
{
    root.UpdateRootLayout(screenWidth, screenHeight);
    Node& node = *root.GetNode();
    UIDrawContext ctx;
    ctx.list = &list;
    ctx.mapping = root.Mapping();
    ctx.order = root.sortingOrder;
    ctx.scaleFactor = root.ScaleFactor();
    const Node* parent = node.Parent();
    ctx.world = parent ? parent->LocalToWorld() : Mat4::Identity();
    WalkNode(node, ctx, UIRect{}, visit);
}
