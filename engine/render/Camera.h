#pragma once
// An orthographic camera looking down -z from its node's position. orthographicSize is half the
// view's height in world units; the view's width follows the viewport's aspect. Screen points
// are pixels with the origin at the bottom-left of the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <cstdint>
#include <vector>

// world point -> screen pixel, for axis-aligned orthographic views.
struct ScreenMapping
{
    float pixelsPerUnit = 1;
    float offsetX = 0;
    float offsetY = 0;
    Vec2 Apply(Vec3 world) const
    {
        return {world.x * pixelsPerUnit + offsetX, world.y * pixelsPerUnit + offsetY};
    }
};

class Camera : public ComponentOf<Camera>
{
public:
    float orthographicSize = 5;
    // Normalised viewport on the screen.
    ScreenRect rect{0, 0, 1, 1};
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    // The main camera draws the world; other cameras only convert points.
    bool isMainCamera = false;
    // Layers (bits) of renderers this camera draws: all but the user interface's.
    std::uint32_t cullingMask = ~(1u << DrawableComponent::kUILayer);

    // The first enabled camera marked main, or none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the result is the camera's z plus the given z (distance along the view).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // The viewport in screen pixels for the current screen size.
    ScreenRect pixelRect() const;
    float aspect() const;
    ScreenMapping Mapping() const;
    // The same for a target of the given size instead of the screen.
    ScreenRect PixelRectFor(int width, int height) const;
    ScreenMapping MappingFor(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    Vec3 CameraPosition() const;
};
