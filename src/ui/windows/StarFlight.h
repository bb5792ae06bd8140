#pragma once
// The path of the star that flies into a star slot when a layer is painted: a Catmull-Rom curve
// from the star through a control point bent off the straight line, to the slot.
#include "engine/core/Math.h"

#include <functional>

class Node;

class StarFlight
{
public:
    // The bend for slots 0, 1 and 2; another slot keeps `previous`.
    static float BendAngle(int slot, float previous);
    // The start rotated by `degrees` about the screen's z axis towards the target, half way.
    static Vec3 ControlPoint(Vec3 from, Vec3 to, float degrees);
    // Moves `star` from where it is to `to` over `seconds`, then calls `onArrive`.
    static void Fly(Node* star, Vec3 to, float degrees, float seconds, std::function<void()> onArrive);
};
