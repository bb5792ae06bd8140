#pragma once
// Pan and zoom of the world map: moves and scales the pack's level base root (never the camera)
// with a one-finger or mouse drag, a two-finger pinch, and on a desktop the mouse wheel. It acts
// only while one pack is on screen (state Map). The pack follows the finger pixel for pixel and
// a pinch keeps the fingers' spread, at any frame rate; at every scale at least half of the pack
// (or half of the screen, once the pack is larger) stays in view.
#include "engine/core/Math.h"
#include "engine/timer/NodeLink.h"
#include "shell/base/SceneSingleton.h"
#include "worldmap/runtime/MapView.h"

#include <cstdint>

class Node;

class MapDrag : public SceneSingleton<MapDrag>
{
public:
    // Built-in settings; a scene may carry the component with other values. Scale 1 is the
    // camera's framing of the whole pack.
    float ScaleMin = 1.0f;
    float ScaleMax = 5.0f;
    // Scale factor of one wheel notch, so the wheel zooms alike at any frame rate.
    float WheelZoomStep = 1.15f;

    void OnInit() override;
    void OnDestroy() override;
    void OnScreenSizeChanged(int width, int height);
    // The mouse wheel: the boot's dispatch runs only while a button is down, so the wheel is
    // read here each frame.
    void Update() override;
    bool WantsUpdate() const override { return true; }

    // `bounds` holds the pack's pictures, local to the node; the clamp keeps them in view.
    void SetTrans(Node* node, Vec2 center, Box2 bounds = {});
    Node* curTrans() const { return curTrans_.Get(); }
    Vec2 localCenter() const { return localCenter_; }

    // The per-frame pointer handler.
    void OnUpdate();
    void OnZoomStart(Vec2 screenPos);
    // `factor` multiplies the scale: the fingers' spread now over their spread a step before.
    void OnZoom(float factor);
    void _DoScale(float factor);
    // Moves the node by `dir` world units.
    void _DoMove(Vec2 dir);
    void ClampPos(Vec2 worldPos);
    // One wheel step of `notches` (positive zooms in) around the screen point.
    void OnWheel(Vec2 screenPos, float notches);

    bool CanMove = false;
    bool isZoomValid = false;
    int32_t fingerOneID = 0;
    int32_t fingerTwoID = 0;

private:
    // True when two touches are down and the frame is theirs.
    bool TryPinch();
    void Drag();
    void StartPinch(Vec2 first, Vec2 second);
    // Moves the node so that the point under the pinch centre stays under it.
    void KeepZoomAnchor();

    NodeLink curTrans_;
    Vec2 localCenter_{};
    Box2 bounds_;
    Vec2 firstClickPos{};
    Vec2 curTwoFingerDis{};
    Vec2 ZoomStartWorldPos{};
    Vec2 ZoomStartLocalPos{};
};
