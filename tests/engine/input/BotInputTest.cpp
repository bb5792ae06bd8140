/*
 * Checks that simulated taps and presses go into the shared input queue by default, and to a sink
 * instead while one is set. The fixture clears both the sink and the input state, since they
 * outlive a single test.
 */
#include "engine/input/BotInput.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Kind = PointerEvent::Kind;

class BotInputTest : public ::testing::Test
{
protected:
    BotInputTest() { Input::State().Reset(); }
    ~BotInputTest() override
    {
        // The sinks capture vectors local to a test by reference, so none may stay set once the
        // test body has returned.
        BotInput::SetSink(nullptr);
        Input::State().Reset();
    }
};

TEST_F(BotInputTest, ATapJoinsTheInputQueueAsAPressAndARelease)
{
    BotInput::Tap({40, 50});
    // Press and release are queued together but show in separate frames, so each needs its own
    // BeginFrame.
    Input::State().BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::State().PointerPosition(), (Vec2{40, 50}));
    Input::State().BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(BotInputTest, ASinkTakesThePressesUntilThePreviousOneIsBack)
{
    std::vector<PointerEvent> outer, inner;
    BotInput::SetSink([&](const PointerEvent& e) { outer.push_back(e); });
    // SetSink hands back the sink it replaces, which is how the outer one can be restored below.
    BotInput::Sink previous = BotInput::SetSink([&](const PointerEvent& e) { inner.push_back(e); });
    BotInput::Tap({7, 8});
    BotInput::Press({Kind::Move, PointerEvent::kMouse, {9, 10}});
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_EQ(inner[0].kind, Kind::Down);
    EXPECT_EQ(inner[1].kind, Kind::Up);
    EXPECT_EQ(inner[2].position, (Vec2{9, 10}));
    EXPECT_TRUE(outer.empty());
    Input::State().BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a taken press also reached the game";

    BotInput::SetSink(previous);
    BotInput::Tap({1, 2});
    EXPECT_EQ(outer.size(), 2u);
    EXPECT_EQ(inner.size(), 3u);
}
} // namespace
