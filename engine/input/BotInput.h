#pragma once
// Where the game's own bots and scripted taps press the screen. Their presses join the frame's input queue as
// a player's would, unless a driver outside the program has taken them (the browser test prints them and
// sends them back as the platform's real touches), so the bots then only choose where.
#include "engine/input/Touch.h"

#include <functional>

class BotInput
{
public:
    using Sink = std::function<void(const PointerEvent&)>;

    // On a phone's platform a press of the mouse's primary button becomes one of the first finger.
    static void Press(const PointerEvent& event);
    // A press and a release of the primary pointer at one point: a quick tap, seen over two frames.
    static void Tap(Vec2 position);

    // Sends the bots' presses to `sink` (empty: back to the input queue); returns the previous one.
    static Sink SetSink(Sink sink);
};
