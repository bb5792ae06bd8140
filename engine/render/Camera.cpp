/*
 * Converts between world, screen and viewport points for orthographic cameras, and tracks which
 * cameras are enabled. The conversions rest on one scale and offset from MappingFor, built from
 * the viewport rectangle, the view size and the node's position, and recomputed on each call so
 * nothing goes stale.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace
{
std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::main()
{
    // With several cameras marked main, the one enabled earliest wins.
    for (Camera* c : EnabledCameras())
        if (c->isMainCamera)
            return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras()
{
    return EnabledCameras();
}

void Camera::OnEnable()
{
    EnabledCameras().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(EnabledCameras(), this);
}

Vec3 Camera::CameraPosition() const
{
    return GetNode() ? GetNode()->Position() : Vec3{};
}

ScreenRect Camera::pixelRect() const
{
    return PixelRectFor(Application::screenWidth(), Application::screenHeight());
}

ScreenRect Camera::PixelRectFor(int width, int height) const
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const
{
    const ScreenRect r = pixelRect();
    // A viewport without height gets aspect 1 instead of a division by zero.
    return r.h > 0 ? r.w / r.h : 1.0f;
}

ScreenMapping Camera::Mapping() const
{
    return MappingFor(Application::screenWidth(), Application::screenHeight());
}

ScreenMapping Camera::MappingFor(int width, int height) const
{
    const ScreenRect r = PixelRectFor(width, height);
    const Vec3 p = CameraPosition();
    ScreenMapping m;
    // A viewport 1920 pixels high with orthographicSize 5 shows 10 units, so 192 pixels each.
    m.pixelsPerUnit = orthographicSize > 0 ? r.h / (2 * orthographicSize) : 1.0f;
    // Puts the camera's position at the viewport's centre: at width 1080 and camera x 2 the offset
    // is 540 - 384 = 156, and world x 2 lands on 540.
    m.offsetX = r.x + r.w * 0.5f - p.x * m.pixelsPerUnit;
    m.offsetY = r.y + r.h * 0.5f - p.y * m.pixelsPerUnit;
    return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec2 s = Mapping().Apply(world);
    return {s.x, s.y, world.z - CameraPosition().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    const ScreenMapping m = Mapping();
    // Undoes WorldToScreenPoint, depth included, so a point survives the round trip apart from
    // rounding.
    return {(screen.x - m.offsetX) / m.pixelsPerUnit, (screen.y - m.offsetY) / m.pixelsPerUnit,
            CameraPosition().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const
{
    const ScreenRect r = pixelRect();
    const Vec3 s = WorldToScreenPoint(world);
    // An empty viewport gives 0 on that axis.
    return {r.w > 0 ? (s.x - r.x) / r.w : 0, r.h > 0 ? (s.y - r.y) / r.h : 0, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const
{
    const ScreenRect r = pixelRect();
    return ScreenToWorldPoint({r.x + viewport.x * r.w, r.y + viewport.y * r.h, viewport.z});
}
