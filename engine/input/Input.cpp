/*
 * Answers the game's input questions from a single shared InputState and decides whether the
 * pointer belongs to the interface or the world. The queries report what that state's BeginFrame
 * last worked out, so queued events do not show before it runs. The interface plugs in its own hit
 * test; until it does, no point counts as over it.
 */
#include "engine/input/Input.h"

#include "engine/core/Application.h"

namespace
{
std::function<bool(Vec2)>& OverUITest()
{
    static std::function<bool(Vec2)> test;
    return test;
}
} // namespace

InputState& Input::State()
{
    static InputState state;
    return state;
}

bool Input::GetMouseButtonDown(int button)
{
    return State().ButtonWentDown(button);
}

bool Input::GetMouseButton(int button)
{
    return State().ButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button)
{
    return State().ButtonWentUp(button);
}

Vec3 Input::mousePosition()
{
    return State().PointerPosition();
}

Vec2 Input::mouseScrollDelta()
{
    return State().ScrollDelta();
}

int Input::touchCount()
{
    return static_cast<int>(State().Touches().size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = State().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::touchSupported()
{
    return State().TouchSupported();
}

void Input::SetPointerOverUITest(std::function<bool(Vec2)> test)
{
    OverUITest() = std::move(test);
}

bool Input::IsPointerOverUI(Vec2 screenPosition)
{
    const auto& test = OverUITest();
    return test && test(screenPosition);
}

bool Input::IsPointerOverUI()
{
    return IsPointerOverUI(State().PointerPosition());
}

bool Input::PointerForWorld()
{
    // The release needs its own test: in the frame the pointer goes up, the held flag is already
    // false.
    if (!GetMouseButtonDown(0) && !GetMouseButton(0) && !GetMouseButtonUp(0))
        return false;
    // The primary pointer is the first finger when a touch drives it, else a mouse, which a
    // touch screen's browser or tablet may have too: its press over a button is the button's.
    if (IsPointerOverUI())
        return false;
    if (!Application::isMobilePlatform())
        return true;
    // A finger that ended this frame is still listed, so lifting one off a button also keeps the
    // frame from the world.
    for (int i = 0; i < touchCount(); ++i)
        if (IsPointerOverUI(GetTouch(i).position))
            return false;
    return true;
}
