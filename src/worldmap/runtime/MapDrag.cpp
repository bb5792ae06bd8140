/*
 * Moves and scales the pack node given to SetTrans while the game is on the map. Update handles
 * the mouse wheel; OnUpdate, run by the frame input event, tries a pinch first and drags only when
 * there are not exactly two touches. Wheel and pinch both store an anchor through OnZoomStart and
 * then scale through OnZoom. Drags and zooms end in ClampPos, the one place that sets the node's
 * position.
 */
#include "worldmap/runtime/MapDrag.h"

#include "engine/core/Application.h"
#include "worldmap/runtime/MapMgr.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameState.h"

#include <algorithm>
#include <cmath>

namespace
{
// A finger reported as Ended still counts as a touch, so TryPinch needs this to tell whether both
// are down.
bool Live(TouchPhase phase)
{
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}
} // namespace

void MapDrag::OnInit()
{
    FrameInput::OnInputUpate.Add(this, &MapDrag::OnUpdate);
    // Heard here rather than by the map manager, which outlives the screen's events at exit.
    Application::OnScreenSizeChanged().Add(this, &MapDrag::OnScreenSizeChanged);
}

void MapDrag::OnDestroy()
{
    SceneSingleton<MapDrag>::OnDestroy();
    FrameInput::OnInputUpate.Remove(this, &MapDrag::OnUpdate);
    Application::OnScreenSizeChanged().Remove(this, &MapDrag::OnScreenSizeChanged);
}

void MapDrag::OnScreenSizeChanged(int, int)
{
    if (MapMgr* map = MapMgr::InstanceNotAutoCreate())
        map->OnScreenSizeChanged();
}

// `bounds` is in the node's own unscaled space; ClampPos applies the scale. An empty box switches
// the limits off, and a null node makes drags and zooms do nothing.
void MapDrag::SetTrans(Node* node, Vec2 center, Box2 bounds)
{
    curTrans_ = node ? NodeLink(node) : NodeLink();
    localCenter_ = center;
    bounds_ = bounds;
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
    if (!TryPinch())
        Drag();
}

bool MapDrag::TryPinch()
{
    if (Input::touchCount() != 2)
    {
        // Makes the next pinch take a new anchor and distance instead of comparing with old ones.
        isZoomValid = false;
        return false;
    }
    // Stops dragging until the next press, so the finger left over from a pinch does not pull the
    // pack along.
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
    if (!Live(first.phase) || !Live(second.phase))
    {
        isZoomValid = false;
        // Still reported as handled, so the frame in which a finger lifts does not turn into a
        // drag.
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
    // Each step is relative to the last: 200 pixels growing to 220 gives a factor of 1.1. The
    // anchor stays where the pinch began, so sliding both fingers in parallel does not pan. Zero
    // distances are skipped, as they would divide by zero or give a factor of zero.
    const Vec2 d = first.position - second.position;
    const float before = curTwoFingerDis.Length();
    curTwoFingerDis = d;
    if (before > 0.0f && d.Length() > 0.0f)
        OnZoom(d.Length() / before);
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
        Camera* camera = Camera::main();
        const Vec2 from = firstClickPos;
        // Moved on every frame, even without a camera, so each step covers only the latest
        // movement and no jump builds up.
        firstClickPos = pointer;
        if (!camera)
            return;
        // Through the camera, so the pack stays under the finger whatever the frame time.
        const Vec3 was = camera->ScreenToWorldPoint(Vec3{from.x, from.y, 0.0f});
        const Vec3 is = camera->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0.0f});
        _DoMove(is.xy() - was.xy());
    }
}

void MapDrag::OnZoomStart(Vec2 screenPos)
{
    Node* node = curTrans();
    Camera* camera = Camera::main();
    if (!node || !camera)
        return;
    // The same point is kept in world space and in the pack's space, for KeepZoomAnchor to bring
    // together again after scaling.
    ZoomStartWorldPos = camera->ScreenToWorldPoint(Vec3{screenPos.x, screenPos.y, 0.0f}).xy();
    ZoomStartLocalPos =
        node->InverseTransformPoint(Vec3{ZoomStartWorldPos.x, ZoomStartWorldPos.y, 0.0f}).xy();
}

void MapDrag::OnZoom(float factor)
{
    if (!curTrans())
        return;
    // Scale first: the anchor correction has to measure with the new scale.
    _DoScale(factor);
    KeepZoomAnchor();
}

void MapDrag::OnWheel(Vec2 screenPos, float notches)
{
    Node* node = curTrans();
    if (!node)
        return;
    OnZoomStart(screenPos);
    // Notches multiply: two give the step squared, and minus one gives its inverse, undoing one
    // notch unless a scale limit cut in.
    OnZoom(std::pow(WheelZoomStep, notches));
}

void MapDrag::KeepZoomAnchor()
{
    // Not checked for null here; OnZoom has done so.
    Node* node = curTrans();
    const Vec2 anchored = node->TransformPoint(Vec3{ZoomStartLocalPos.x, ZoomStartLocalPos.y, 0.0f}).xy();
    // Example on one axis without a parent: a node at 1 with scale 2 shows local 2 at world 5. At
    // scale 3 that point lands on 7, so the node shifts by -2 to -1. Near the limits the clamp
    // wins and the anchor slips.
    ClampPos(node->Position().xy() + (ZoomStartWorldPos - anchored));
}

void MapDrag::_DoScale(float factor)
{
    Node* node = curTrans();
    if (!node)
        return;
    const float s = std::clamp(node->LocalScale().x * factor, ScaleMin, ScaleMax);
    node->SetLocalScale(Vec3{s, s, s});
}

void MapDrag::_DoMove(Vec2 dir)
{
    Node* node = curTrans();
    if (!node)
        return;
    ClampPos(node->Position().xy() + dir);
}

namespace
{
// The pack's centre may go as far from the view's as the larger of the two half sizes: then half
// of the smaller one still overlaps the larger.
float ClampAxis(float packCentre, float packHalf, float viewCentre, float viewHalf)
{
    // With halves 3 and 5 and the view at 0, the centre stays within -5 to 5. At 5 the pack spans
    // 2 to 8, and 2 to 5 is still in view.
    const float reach = std::max(packHalf, viewHalf);
    return std::clamp(packCentre, viewCentre - reach, viewCentre + reach);
}
} // namespace

void MapDrag::ClampPos(Vec2 worldPos)
{
    Node* node = curTrans();
    if (!node)
        return;
    Camera* camera = Camera::main();
    if (camera && !bounds_.Empty())
    {
        const float s = node->LocalScale().x;
        // The node's origin need not be the middle of its bounds, so the offset is added to clamp
        // the centre and subtracted again for the position.
        const Vec2 offset = bounds_.Center() * s;
        const Vec2 half = bounds_.HalfSize() * s;
        const Box2 view = MapView::Visible(*camera);
        const Vec2 viewCentre = view.Center();
        const Vec2 viewHalf = view.HalfSize();
        const Vec2 centre = worldPos + offset;
        worldPos = Vec2{ClampAxis(centre.x, half.x, viewCentre.x, viewHalf.x),
                        ClampAxis(centre.y, half.y, viewCentre.y, viewHalf.y)} -
                   offset;
    }
    node->SetPosition(Vec3{worldPos.x, worldPos.y, 0.0f});
}
