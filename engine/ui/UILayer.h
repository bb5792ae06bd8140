#pragma once
// A canvas of the user interface: the quads under it draw at its integer draw order, in
// hierarchy order. A root layer (one with no layer above it) spans the screen: it takes the
// screen size in interface units from its scaler and maps its space to the screen through its
// camera, or straight to pixels when it has none. A nested layer draws at its parent's order
// unless it overrides the sorting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

#include <vector>

class CloneMap;
class Node;

class UILayer : public ComponentOf<UILayer>
{
public:
    // Sprites and particles under a layer draw with the interface when they are on this
    // drawable layer; the world's cameras leave it out of their culling masks.
    static constexpr int kDrawableLayer = 5;

    int sortingOrder = 0;
    bool overrideSorting = false;
    // Root layers only: the camera whose view the interface is laid into (none: screen pixels).
    Camera* worldCamera = nullptr;

    bool IsRoot() const;
    UILayer* RootLayer();

    // Root layers: sizes, scales and places the node for a screen of the given pixel size.
    void UpdateRootLayout(int screenWidth, int screenHeight);
    // Screen pixels per interface unit, as of the last root layout.
    float ScaleFactor() const { return scaleFactor_; }
    // Between the root's world space and screen pixels (origin bottom-left), for the screen of
    // the last root layout.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    const ScreenMapping& Mapping() const { return mapping_; }
    // A screen point in the space of `node`, through the root layer above it; false when the
    // node is not under a layer.
    static bool ScreenToLocal(const Node& node, Vec2 screen, Vec2& local);

    // Enabled layers, in the order they were enabled.
    static const std::vector<UILayer*>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }

private:
    float scaleFactor_ = 1;
    ScreenMapping mapping_;
};
