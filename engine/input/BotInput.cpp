/*
 * Sends synthetic pointer events to an installed sink, or to the input queue when there is none.
 * Tap builds on Press, so both its events get the same finger mapping and destination.
 */
#include "engine/input/BotInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

#include <utility>

namespace
{
BotInput::Sink& CurrentSink()
{
    static BotInput::Sink sink;
    return sink;
}
} // namespace

void BotInput::Press(const PointerEvent& given)
{
    // A phone has no mouse: the bots' primary pointer is the first finger there.
    PointerEvent event = given;
    if (event.finger == PointerEvent::kMouse && event.button == PointerEvent::kPrimary &&
        Application::isMobilePlatform())
        event.finger = 0;
    if (CurrentSink())
        CurrentSink()(event);
    else
        Input::State().Queue(event);
}

void BotInput::Tap(Vec2 position)
{
    PointerEvent down;
    down.kind = PointerEvent::Kind::Down;
    down.position = position;
    Press(down);
    // Copying the down event keeps finger, button and position equal for the release.
    PointerEvent up = down;
    up.kind = PointerEvent::Kind::Up;
    Press(up);
}

BotInput::Sink BotInput::SetSink(Sink sink)
{
    // Returning the old sink lets a caller such as ScopedHook restore it.
    return std::exchange(CurrentSink(), std::move(sink));
}
