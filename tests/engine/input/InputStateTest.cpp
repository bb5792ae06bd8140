/*
 * Checks how queued pointer events turn into the per-frame answers the game polls: button flags,
 * pointer position, touches and scroll. Each test queues events and starts a frame, then reads the
 * static Input functions. A press and a release of one button never show in the same frame; what
 * does not fit waits for the next one. The state is shared by the whole process, so the fixture
 * resets it before and after each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace
{
using Kind = PointerEvent::Kind;

class InputStateTest : public ::testing::Test
{
protected:
    InputStateTest() { Input::State().Reset(); }
    ~InputStateTest() override
    {
        Input::State().Reset();
        // Reset is called for the input state only; the over-UI function is set through Input
        // separately and has to be removed as well.
        Input::SetPointerOverUITest(nullptr);
    }
    // Queues the events in the given order and then starts exactly one frame. An empty list lets
    // time pass, which ends one-frame flags and brings out events held back earlier.
    void Frame(std::initializer_list<PointerEvent> events)
    {
        for (const PointerEvent& e : events)
            Input::State().Queue(e);
        Input::State().BeginFrame();
    }
    // down / held / up of the primary pointer as "DHU" letters, '-' for false.
    static std::string Flags()
    {
        return std::string(Input::GetMouseButtonDown(0) ? "D" : "-") +
               (Input::GetMouseButton(0) ? "H" : "-") + (Input::GetMouseButtonUp(0) ? "U" : "-");
    }
};
} // namespace

TEST_F(InputStateTest, MousePressHoldReleaseAcrossFrames)
{
    Frame({{Kind::Move, PointerEvent::kMouse, {5, 5}}});
    EXPECT_EQ(Flags(), "---");
    Frame({{Kind::Down, PointerEvent::kMouse, {10, 20}}});
    EXPECT_EQ(Flags(), "DH-");
    EXPECT_EQ(Input::mousePosition(), (Vec3{10, 20, 0}));
    // Both moves fall into one frame, and only the last position is seen.
    Frame({{Kind::Move, PointerEvent::kMouse, {11, 20}}, {Kind::Move, PointerEvent::kMouse, {12, 21}}});
    EXPECT_EQ(Flags(), "-H-");
    EXPECT_EQ(Input::mousePosition(), (Vec3{12, 21, 0}));
    Frame({{Kind::Up, PointerEvent::kMouse, {12, 21}}});
    EXPECT_EQ(Flags(), "--U");
    Frame({});
    EXPECT_EQ(Flags(), "---");
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputStateTest, ATapInOneFrameShowsAsPressThenRelease)
{
    // The frame stops before the release because the press already belongs to it, so the position
    // stays at the move, (2, 2). The release and the second press then take one frame each.
    Frame({{Kind::Down, PointerEvent::kMouse, {1, 1}},
           {Kind::Move, PointerEvent::kMouse, {2, 2}},
           {Kind::Up, PointerEvent::kMouse, {3, 3}},
           {Kind::Down, PointerEvent::kMouse, {4, 4}}});
    EXPECT_EQ(Flags(), "DH-");
    EXPECT_EQ(Input::mousePosition(), (Vec3{2, 2, 0}));
    Frame({});
    EXPECT_EQ(Flags(), "--U");
    EXPECT_EQ(Input::mousePosition(), (Vec3{3, 3, 0}));
    Frame({});
    EXPECT_EQ(Flags(), "DH-");
    EXPECT_EQ(Input::mousePosition(), (Vec3{4, 4, 0}));
}

TEST_F(InputStateTest, TouchPhasesAndTheFirstFingerDrivesThePrimaryPointer)
{
    Frame({{Kind::Down, 0, {100, 100}}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Flags(), "DH-");

    // Finger 1 comes first in this list, yet finger 0 keeps index 0 because its touch is older.
    Frame({{Kind::Down, 1, {300, 100}}, {Kind::Move, 0, {110, 100}}});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: 110 - 100 = 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::mousePosition(), (Vec3{110, 100, 0}));

    // The second finger moving does not move the primary pointer.
    Frame({{Kind::Move, 1, {320, 100}}});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), (Vec3{110, 100, 0}));
    EXPECT_EQ(Flags(), "-H-");

    Frame({{Kind::Up, 0, {110, 100}}});
    // A lifted finger is still listed for one frame, with the phase Ended.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Flags(), "--U");

    // With finger 1 still down, a new finger 0 does not take the primary pointer.
    Frame({{Kind::Down, 0, {50, 50}}});
    // The ended touch of finger 0 is gone by now, so the two are finger 1 and the new finger 0.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Flags(), "---");
    Frame({{Kind::Up, 1, {320, 100}}, {Kind::Up, 0, {50, 50}}});
    // The two releases leave ended touches behind for a frame, so the count reaches zero only
    // after this empty one.
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the end gives a touch with finger 0 instead of failing.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

TEST_F(InputStateTest, CancelAllReleasesEverythingInTheNextFrame)
{
    Frame({{Kind::Down, 0, {1, 1}}, {Kind::Down, 1, {2, 2}}});
    // Nothing changes until the next BeginFrame, which shows the primary release and marks both
    // touches Canceled rather than Ended.
    Input::State().CancelAll();
    Frame({});
    EXPECT_EQ(Flags(), "--U");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputStateTest, ScrollAndOverUITest)
{
    Input::State().QueueScroll({0, 1});
    Input::State().QueueScroll({0, 2});
    Frame({{Kind::Move, PointerEvent::kMouse, {10, 900}}});
    // Scroll steps queued for one frame add up, 1 + 2 = 3, and the sum is back to zero in the next
    // frame.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    EXPECT_FALSE(Input::IsPointerOverUI());
    Input::SetPointerOverUITest([](Vec2 p) { return p.y > 800; });
    // Without an argument the test function gets the current pointer, at y 900 here; the overload
    // below asks about a given point.
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_FALSE(Input::IsPointerOverUI({10, 10}));
    Frame({});
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 0}));
}

TEST_F(InputStateTest, RightAndMiddleButtonsMoveThePointerButNeverPressIt)
{
    // Builds a mouse event for a chosen button; the events written without one in these tests act
    // on the primary button.
    auto button = [](Kind kind, int b, Vec2 at)
    {
        PointerEvent e{kind, PointerEvent::kMouse, at};
        e.button = b;
        return e;
    };
    Frame({button(Kind::Down, PointerEvent::kSecondary, {10, 10})});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Flags reads button 0 only, so a right press must leave all three letters unset.
    EXPECT_EQ(Flags(), "---");
    // A right button held while the left one taps: each keeps its own flags in the same frame.
    Frame({{Kind::Move, PointerEvent::kMouse, {30, 10}}, {Kind::Down, PointerEvent::kMouse, {30, 10}}});
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Flags(), "DH-");
    EXPECT_EQ(Input::mousePosition(), (Vec3{30, 10, 0}));
    // A press and a release of the middle button in one frame show over two frames.
    Frame({button(Kind::Up, PointerEvent::kSecondary, {30, 10}),
           button(Kind::Down, PointerEvent::kMiddle, {30, 10}),
           button(Kind::Up, PointerEvent::kMiddle, {30, 10})});
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // The right release and the middle press share this frame since they concern different
    // buttons. Only the middle release has to wait, as its own press is in the same frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_EQ(Flags(), "-H-");
    Frame({});
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Frame({button(Kind::Down, PointerEvent::kMiddle, {1, 1})});
    Input::State().CancelAll();
    Frame({});
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    EXPECT_FALSE(Input::GetMouseButton(2));
    // There is no button 3, and asking for it answers false.
    EXPECT_FALSE(Input::GetMouseButton(3));
}
