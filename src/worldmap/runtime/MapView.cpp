/*
 * Computes the box around a pack's pictures and sets the camera so that this box fits the free
 * band of the screen.
 */
#include "worldmap/runtime/MapView.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "worldmap/runtime/MapMgr.h"

#include <algorithm>

// Joins the four corners of each cell's diamond, widened at top and bottom. Cell (0, 0) alone
// spans x -4 to 4 and y -5.203125 to 1. No cells give an empty box, which Frame ignores.
Box2 MapView::PackBounds(const std::vector<Vec2Int>& cells)
{
    Box2 box;
    for (Vec2Int cell : cells)
    {
        const float x = static_cast<float>(cell.x);
        const float y = static_cast<float>(cell.y);
        box.Add(MapMgr::ISOto2D(Vec2{x, y}) + Vec2{0.0f, kRise});
        box.Add(MapMgr::ISOto2D(Vec2{x + 1.0f, y + 1.0f}) - Vec2{0.0f, kHang});
        box.Add(MapMgr::ISOto2D(Vec2{x, y + 1.0f}));
        box.Add(MapMgr::ISOto2D(Vec2{x + 1.0f, y}));
    }
    return box;
}

void MapView::Frame(Camera& camera, const Box2& world)
{
    const ScreenRect screen = camera.pixelRect();
    const Vec2 half = world.HalfSize();
    if (world.Empty() || screen.w <= 0 || screen.h <= 0 || half.x <= 0 || half.y <= 0)
        return;
    const float band = screen.h * (1.0f - kTopShare - kBottomShare);
    // The tighter axis decides. A full 4 x 4 pack on 1000 x 2000 pixels gets min(28.1, 55.6), so
    // width limits it.
    const float pixelsPerUnit = std::min(screen.w * kFill / (2 * half.x), band * kFill / (2 * half.y));
    // The band's middle lies below the screen's when more is kept at the top.
    const float bandOffset = screen.h * (kBottomShare - kTopShare) * 0.5f;
    const Vec2 centre = world.Center();
    camera.orthographicSize = screen.h * 0.5f / pixelsPerUnit;
    // With those numbers the offset is -20 pixels, so the camera rises about 0.71 units and the
    // pack appears lower.
    camera.GetNode()->SetPosition(Vec3{centre.x, centre.y - bandOffset / pixelsPerUnit, kCameraZ});
}

Box2 MapView::Visible(const Camera& camera)
{
    const Vec2 centre = camera.GetNode()->Position().xy();
    const Vec2 half{camera.orthographicSize * camera.aspect(), camera.orthographicSize};
    Box2 box;
    box.Add(centre - half);
    box.Add(centre + half);
    return box;
}
