#pragma once
// The frame's input as the game reads it. The backend in use fills the one InputState; the user
// interface answers whether a screen point is over one of its elements.
#include "engine/core/Math.h"
#include "engine/input/InputState.h"

#include <functional>

class Input
{
public:
    // Button 0 is the primary pointer (the left mouse button or the first finger), 1 the right
    // mouse button, 2 the middle one.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, z = 0.
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();

    static int touchCount();
    // Touches in the order they began; an index outside the list gives a default touch.
    static Touch GetTouch(int index);
    static bool touchSupported();

    static void SetPointerOverUITest(std::function<bool(Vec2 screenPosition)> test);
    static bool IsPointerOverUI(Vec2 screenPosition);
    // For the primary pointer's position.
    static bool IsPointerOverUI();
    // This frame's pointer belongs to the world under the interface: the primary pointer went
    // down, is held or went up, and it is not over the interface (on a phone: nor is any touch).
    static bool PointerForWorld();

    static InputState& State();
};
