/*
 * Connects the interface to the frame loop, the renderer and the pointer. Drawing and hit tests
 * both run UITraversal over the active roots, so a hit test sees the layout, clipping and order
 * that drawing uses. OnFrame feeds pointer changes to Press, Move and Release, which share the
 * held press and drag handlers, the flags and the event data between frames. The screen size lives
 * at file level because the static hit tests need it without a system instance.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Application.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UITraversal.h"

#include <algorithm>
#include <cmath>

namespace
{
// Zero means no draw or resize has set a size yet, and ScreenSize then asks the application.
int g_width = 0;
int g_height = 0;

// Taps and layout reports of the frame a screen is resized in already see its new size.
void FollowScreenSize(int width, int height)
{
    g_width = width;
    g_height = height;
}

float Cross(Vec2 a, Vec2 b, Vec2 p)
{
    // Positive when p lies to the left of the line from a to b with y up: a (0,0), b (1,0), p
    // (0,1) gives 1.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A quad squashed to a line or a point (a node scaled to 0) contains nothing.
bool InQuad(const Vec2 (&q)[4], Vec2 p)
{
    // Twice the signed area, as the sum of two triangles.
    const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
    if (std::fabs(area) < 1e-6f)
        return false;
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i)
    {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        pos = pos || c > 0;
        neg = neg || c < 0;
    }
    // A point inside has the edges all on one side, whichever way the corners wind, so mirrored
    // nodes can be hit too. A point exactly on an edge gives 0 and counts as inside.
    return !(pos && neg);
}
} // namespace

UISystem& UISystem::Install(Engine& engine, RenderSystem& render)
{
    UISystem& ui = engine.AddSystem<UISystem>(FramePhase::Input);
    render.AddContributor(&ui);
    Input::SetPointerOverUITest([](Vec2 p) { return UISystem::IsOverUI(p); });
    // Removing first keeps a repeated install from registering the callback twice.
    Application::OnScreenSizeChanged().Remove(&FollowScreenSize);
    Application::OnScreenSizeChanged().Add(&FollowScreenSize);
    return ui;
}

UISystem::~UISystem()
{
    Input::SetPointerOverUITest(nullptr);
    Application::OnScreenSizeChanged().Remove(&FollowScreenSize);
    g_width = g_height = 0;
}

void UISystem::ScreenSize(int& width, int& height)
{
    width = g_width > 0 ? g_width : Application::screenWidth();
    height = g_height > 0 ? g_height : Application::screenHeight();
}

void UISystem::AppendDraws(DrawList& list)
{
    g_width = list.Width();
    g_height = list.Height();
    for (UILayer* root : UITraversal::ActiveRoots())
        UITraversal::Walk(
            *root, list, list.Width(), list.Height(),
            [](const Graphic& g, const UIDrawContext& ctx) { g.AppendQuads(ctx); }, true);
}

std::vector<UIRaycastHit> UISystem::RaycastAll(Vec2 screen)
{
    int w = 0, h = 0;
    ScreenSize(w, h);
    DrawList scratch;
    // The walk needs a list begun at the screen size, but this visitor adds no quads to it.
    scratch.Begin(w, h, {});
    std::vector<UIRaycastHit> hits;
    int sequence = 0;
    for (UILayer* root : UITraversal::ActiveRoots())
        UITraversal::Walk(*root, scratch, w, h,
                          [&](const Graphic& g, const UIDrawContext& ctx)
                          {
                              // Counted before the tests below and across all roots, so the number
                              // follows drawing order even past graphics that cannot be hit.
                              ++sequence;
                              if (!g.raycastTarget)
                                  return;
                              if (ctx.clipped && !ctx.clip.Contains(screen))
                                  return;
                              const UIRect& r = ctx.rect;
                              // The corners go round the rectangle in order, as InQuad needs;
                              // converting each one makes the test follow rotation and scale.
                              const Vec2 q[4] = {ctx.ToScreen({r.x, r.y}), ctx.ToScreen({r.x + r.width, r.y}),
                                                 ctx.ToScreen({r.x + r.width, r.y + r.height}),
                                                 ctx.ToScreen({r.x, r.y + r.height})};
                              if (r.width > 0 && r.height > 0 && InQuad(q, screen))
                                  hits.push_back({const_cast<Graphic*>(&g), ctx.order, sequence});
                          });
    // Layer order decides first: order 1 with sequence 2 comes before order 0 with sequence 9.
    // Within one order the later drawn graphic is in front.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const UIRaycastHit& a, const UIRaycastHit& b)
                     { return a.order != b.order ? a.order > b.order : a.sequence > b.sequence; });
    return hits;
}

Graphic* UISystem::RaycastTop(Vec2 screen)
{
    const std::vector<UIRaycastHit> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().graphic;
}

Vec3 UISystem::ConvertWorldPosToUIPos(const Camera& worldCamera, const Camera& uiCamera, Vec3 worldPos)
{
    // Screen pixels are the common ground of the two cameras; the depth from the first is dropped.
    const Vec3 screen = worldCamera.WorldToScreenPoint(worldPos);
    Vec3 ui = uiCamera.ScreenToWorldPoint({screen.x, screen.y, 0});
    ui.z = 0;
    return ui;
}

PointerHandler* UISystem::Held::Get() const
{
    // The token is tested before the component is touched, because a widget may have been
    // destroyed since the press and both pointers would then dangle.
    if (!handler || alive.expired() || !*alive.lock())
        return nullptr;
    if (component->IsDestroyed() || !component->IsActiveAndEnabled())
        return nullptr;
    return handler;
}

UISystem::Held UISystem::Find(Graphic* hit, bool drag)
{
    // The nearest handler at or above the hit graphic wins, so a press on a label inside a button
    // reaches the button. Press and drag are searched separately and may end at different nodes.
    for (Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent())
        for (const auto& owned : n->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(owned.get()))
                if (owned->IsActiveAndEnabled() && !owned->IsDestroyed() &&
                    (drag ? h->HandlesDrag() : h->HandlesPress()))
                    return {h, owned.get(), h->AliveToken()};
    return {};
}

void UISystem::OnFrame()
{
    const InputState& in = Input::State();
    const Vec2 p = in.PointerPosition();
    if (in.PointerWentDown())
        Press(p);
    else if (down_ && in.PointerHeld())
        Move(p);
    // Tested again after Press, so a pointer that goes down and up within one frame still gets
    // both calls. A pointer no longer held also releases, even without an up event.
    if (down_ && (in.PointerWentUp() || !in.PointerHeld()))
        Release(p);
}

void UISystem::Press(Vec2 position)
{
    Graphic* hit = RaycastTop(position);
    press_ = Find(hit, false);
    drag_ = Find(hit, true);
    // Set even when nothing was hit; the held handlers are then empty and the later steps find
    // nothing to call.
    down_ = true;
    dragging_ = false;
    data_ = {position, position, {}};
    if (PointerHandler* h = press_.Get())
        h->OnPointerDown(data_);
}

void UISystem::Move(Vec2 position)
{
    data_.delta = position - data_.position;
    data_.position = position;
    PointerHandler* drag = drag_.Get();
    // Measured from the press point, not the last frame: with a threshold of 10, moving from
    // (100,100) to (106,108) is exactly 10 and starts the drag.
    if (!dragging_ && drag && (position - data_.pressPosition).Length() >= dragThreshold)
    {
        dragging_ = true;
        // A press that becomes a drag is no tap.
        if (PointerHandler* press = press_.Get(); press && press != drag)
        {
            press->OnPointerUp(data_);
            press_ = {};
        }
        drag->OnBeginDrag(data_);
    }
    // The delta covers this frame's movement alone, and a pointer at rest sends no drag.
    if (dragging_ && drag && (data_.delta.x != 0 || data_.delta.y != 0))
        drag->OnDrag(data_);
}

void UISystem::Release(Vec2 position)
{
    data_.delta = position - data_.position;
    data_.position = position;
    down_ = false;
    if (PointerHandler* press = press_.Get())
    {
        press->OnPointerUp(data_);
        // A handler that takes both press and drag still gets its pointer-up, but no click once a
        // drag has begun.
        if (!dragging_)
        {
            const Held over = Find(RaycastTop(position), false);
            // A click needs the pointer to end over the same handler it went down on; sliding off
            // cancels it.
            if (over.handler == press)
                press->OnPointerClick(data_);
        }
    }
    if (PointerHandler* drag = drag_.Get(); dragging_ && drag)
        drag->OnEndDrag(data_);
    press_ = {};
    drag_ = {};
    dragging_ = false;
}
