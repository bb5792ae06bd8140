/*
 * Moves and scales one linked node from pointer input. OnUpdate, subscribed to the input event of
 * GameStart, tries a pinch and otherwise a drag, while Update reads the wheel. A zoom records its
 * anchor in OnZoomStart, then changes the scale, then lets KeepZoomAnchor shift the node.
 * Positions end in ClampPos, whose bounds depend on the scale, so the scale has to be set first.
 */
#include "worldmap/MapDrag.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/GameStart.h"
#include "shell/GameState.h"

#include <algorithm>
#include <cmath>

namespace
{
// True while the finger is on the screen; Ended and the remaining phases count as lifted.
bool Live(TouchPhase phase)
{
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}
} // namespace

void MapDrag::OnInit()
{
    GameStart::OnInputUpate.Add(this, &MapDrag::OnUpdate);
}

void MapDrag::OnDestroy()
{
    SceneSingleton<MapDrag>::OnDestroy();
    GameStart::OnInputUpate.Remove(this, &MapDrag::OnUpdate);
}

void MapDrag::SetTrans(Node* node, Vec2 center)
{
    curTrans_ = node ? NodeLink(node) : NodeLink();
    localCenter_ = center;
}

void MapDrag::Update()
{
    const Vec2 scroll = Input::mouseScrollDelta();
    if (scroll.y == 0.0f || !GameState::IsMap() || Input::IsPointerOverUI())
        return;
    OnWheel(Input::mousePosition().xy(), scroll.y);
}

void MapDrag::OnUpdate()
{
    if (!GameState::IsMap())
        return;
    // The pinch goes first, and a frame it claims never reaches Drag, so two fingers cannot pan
    // and zoom at once.
    if (!TryPinch())
        Drag();
}

bool MapDrag::TryPinch()
{
    if (Input::touchCount() != 2)
    {
        isZoomValid = false;
        return false;
    }
    // Stops the finger left over after a pinch from dragging the map; Drag needs a fresh press to
    // set this again.
    CanMove = false;
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    fingerOneID = first.fingerId;
    fingerTwoID = second.fingerId;
    // Whatever stays down is where a later drag would measure from.
    if (first.phase == TouchPhase::Ended)
        firstClickPos = second.position;
    else if (second.phase == TouchPhase::Ended)
        firstClickPos = first.position;
    // The frame in which a finger lifts still belongs to the pinch, but the next zoom has to start
    // anew.
    if (!Live(first.phase) || !Live(second.phase))
    {
        isZoomValid = false;
        return true;
    }
    if (first.phase == TouchPhase::Began && second.phase == TouchPhase::Began)
    {
        StartPinch(first.position, second.position);
        return true;
    }
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved)
        return true;
    if (!isZoomValid)
    {
        // Fingers that came down in different frames start the pinch on their first move.
        StartPinch(first.position, second.position);
        return true;
    }
    const Vec2 d = first.position - second.position;
    // The change in finger distance since the last move: from 100 to 130 pixels gives 30, which
    // zooms in; closing fingers give a negative value.
    const float delta = d.Length() - curTwoFingerDis.Length();
    curTwoFingerDis = d;
    OnZoom(delta);
    return true;
}

void MapDrag::StartPinch(Vec2 first, Vec2 second)
{
    curTwoFingerDis = first - second;
    OnZoomStart((first + second) * 0.5f);
    isZoomValid = true;
}

void MapDrag::Drag()
{
    const Vec2 pointer = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0))
    {
        firstClickPos = pointer;
        CanMove = true;
    }
    else if (Input::GetMouseButton(0) && CanMove)
    {
        // Measured from the last frame and not from the press, so the map stops when the pointer
        // does.
        const Vec2 step = pointer - firstClickPos;
        firstClickPos = pointer;
        _DoMove(step * 0.01f);
    }
}

void MapDrag::OnZoomStart(Vec2 screenPos)
{
    Node* node = curTrans();
    Camera* camera = Camera::main();
    if (!node || !camera)
        return;
    // The same point is kept in world and in node space; after scaling, the gap between the two
    // tells how far to shift the node.
    ZoomStartWorldPos = camera->ScreenToWorldPoint(Vec3{screenPos.x, screenPos.y, 0.0f}).xy();
    ZoomStartLocalPos =
        node->InverseTransformPoint(Vec3{ZoomStartWorldPos.x, ZoomStartWorldPos.y, 0.0f}).xy();
}

void MapDrag::OnZoom(float delta)
{
    if (!curTrans())
        return;
    _DoScale(delta);
    KeepZoomAnchor();
}

void MapDrag::OnWheel(Vec2 screenPos, float notches)
{
    Node* node = curTrans();
    if (!node)
        return;
    OnZoomStart(screenPos);
    // Notches multiply, so three from scale 1 give 1.15 * 1.15 * 1.15, about 1.52, and one notch
    // back undoes one forward unless a limit cut it short.
    const float s = std::clamp(node->LocalScale().x * std::pow(WheelZoomStep, notches), ScaleMin, ScaleMax);
    node->SetLocalScale(Vec3{s, s, s});
    KeepZoomAnchor();
}

// Needs a linked node, an anchor from OnZoomStart and the new scale already set. With the node at
// 0 and the anchor at 2, doubling the scale carries the anchor to 4, so the node moves to 0 + (2 -
// 4) = -2. Near the bounds the clamp wins and the anchor slips.
void MapDrag::KeepZoomAnchor()
{
    Node* node = curTrans();
    const Vec2 anchored = node->TransformPoint(Vec3{ZoomStartLocalPos.x, ZoomStartLocalPos.y, 0.0f}).xy();
    ClampPos(node->Position().xy() + (ZoomStartWorldPos - anchored));
}

void MapDrag::_DoScale(float delta)
{
    Node* node = curTrans();
    if (!node)
        return;
    // At ScaleSpeed 1 and a frame of 1/60 second, a delta of 30 pixels adds 0.5 to the scale.
    const float s =
        std::clamp(node->LocalScale().x + ScaleSpeed * delta * Time::deltaTime(), ScaleMin, ScaleMax);
    node->SetLocalScale(Vec3{s, s, s});
}

void MapDrag::_DoMove(Vec2 dir)
{
    Node* node = curTrans();
    if (!node)
        return;
    // A drag of 100 pixels arrives as 1, and with MoveSpeed 3 and a frame of 1/60 second moves the
    // node 0.05 units.
    ClampPos(node->Position().xy() + dir * (MoveSpeed * Time::deltaTime()));
}

void MapDrag::ClampPos(Vec2 worldPos)
{
    Node* node = curTrans();
    if (!node)
        return;
    // At scale 2 the bounds of -20 and 20 become -40 and 40. std::clamp needs the lower bound not
    // above the upper, so the limits must stay in order and the scale must not be negative.
    const float s = node->LocalScale().x;
    const float x = std::clamp(worldPos.x, s * LeftLimit, s * RightLimit);
    const float y = std::clamp(worldPos.y, s * DownLimit, s * UpLimit);
    node->SetPosition(Vec3{x, y, 0.0f});
}
