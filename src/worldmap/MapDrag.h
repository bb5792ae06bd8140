#pragma once
// Pan and zoom of the world map: moves and scales the pack's level base root (never the camera)
// with a one-finger or mouse drag, a two-finger pinch, and on a desktop the mouse wheel. It acts
// only while one pack is on screen (state Map).
#include "engine/core/Math.h"
#include "engine/timer/NodeLink.h"
#include "shell/SceneSingleton.h"

#include <cstdint>

class Node;

class MapDrag : public SceneSingleton<MapDrag>
{
public:
    // Built-in settings; a scene may carry the component with other values.
    float MoveSpeed = 3.0f;
    float ScaleSpeed = 1.0f;
    float ScaleMin = 1.0f;
    float ScaleMax = 5.0f;
    // Bounds of the node's world position at scale 1; they grow with the scale.
    float LeftLimit = -20.0f;
    float RightLimit = 20.0f;
    float DownLimit = -20.0f;
    float UpLimit = 20.0f;
    // Scale factor of one wheel notch, so the wheel zooms alike at any frame rate.
    float WheelZoomStep = 1.15f;

    void OnInit() override;
    void OnDestroy() override;
    // The mouse wheel: the boot's dispatch runs only while a button is down, so the wheel is
    // read here each frame.
    void Update() override;
    bool WantsUpdate() const override { return true; }

    void SetTrans(Node* node, Vec2 center);
    Node* curTrans() const { return curTrans_.Get(); }
    Vec2 localCenter() const { return localCenter_; }

    // The per-frame pointer handler.
    void OnUpdate();
    void OnZoomStart(Vec2 screenPos);
    void OnZoom(float delta);
    void _DoScale(float delta);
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
    Vec2 firstClickPos{};
    Vec2 curTwoFingerDis{};
    Vec2 ZoomStartWorldPos{};
    Vec2 ZoomStartLocalPos{};
};
