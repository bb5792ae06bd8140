#pragma once
// One finger on the screen during one frame.
#include "engine/core/Math.h"

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels, origin bottom-left.
    Vec2 position;
    // Movement since the previous frame.
    Vec2 deltaPosition;
};

// A raw pointer event as a backend sees it, before frames are cut.
struct PointerEvent
{
    enum class Kind
    {
        Down,
        Move,
        Up,
        Cancel,
    };
    static constexpr int kMouse = -1;
    // Mouse buttons; a touch is always the primary one.
    static constexpr int kPrimary = 0;
    static constexpr int kSecondary = 1;
    static constexpr int kMiddle = 2;

    Kind kind = Kind::Move;
    // kMouse for the mouse, else the finger id of a touch.
    int finger = kMouse;
    // Screen pixels, origin bottom-left.
    Vec2 position;
    // Which mouse button goes down or up; moves and touches leave it primary.
    int button = kPrimary;
};
