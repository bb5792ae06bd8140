/*
 * Sends a star to its slot along a bent path. Fly takes the star's position at the moment of the
 * call, gets one control point from ControlPoint and gives both points to a path tween, which
 * calls back on completion.
 */
#include "ui/windows/StarFlight.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Node.h"

#include <cmath>
#include <utility>

float StarFlight::BendAngle(int slot, float previous)
{
    switch (slot)
    {
    case 0:
        return 45.0f;
    case 1:
        return -10.0f;
    case 2:
        return -60.0f;
    default:
        return previous;
    }
}

// Turns the vector to the target by the angle and keeps half of it: from (0, 0) to (10, 0) at 45
// degrees gives about (3.54, 3.54). The z part is halved but not turned.
Vec3 StarFlight::ControlPoint(Vec3 from, Vec3 to, float degrees)
{
    const Vec3 v = to - from;
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return from + Vec3{v.x * c - v.y * s, v.x * s + v.y * c, v.z} * 0.5f;
}

void StarFlight::Fly(Node* star, Vec3 to, float degrees, float seconds, std::function<void()> onArrive)
{
    TweenService::Path(star, {ControlPoint(star->Position(), to, degrees), to}, seconds)
        ->OnComplete(std::move(onArrive));
}
