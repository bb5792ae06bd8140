#include "engine/render/PresentGate.h"

#include "RenderTestSupport.h"
#include "engine/anim/TweenService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/timer/CallbackTimer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
std::shared_ptr<const Texture> Page()
{
    static const auto page = SolidPage(4, 4, {255, 255, 255, 255});
    return page;
}

DrawQuad Quad(float x)
{
    DrawQuad q;
    q.texture = Page();
    q.position = {Vec2{x, 0}, Vec2{x + 4, 0}, Vec2{x + 4, 4}, Vec2{x, 4}};
    q.uv = {Vec2{0, 4}, Vec2{4, 4}, Vec2{4, 0}, Vec2{0, 0}};
    return q;
}

// A small frame: two world quads and one interface quad; `change` alters one thing of it.
DrawList BuildFrame(const std::function<void(DrawList&, DrawQuad&, DrawQuad&)>& change = {})
{
    DrawList list;
    DrawQuad a = Quad(10);
    DrawQuad b = Quad(20);
    list.Begin(100, 100, {0, 0, 0, 1});
    if (change)
        change(list, a, b);
    list.AddWorld(a, 0, 1, 1);
    list.AddWorld(b, 0, 0, 2);
    list.AddUI(0, Quad(50));
    list.Finish();
    return list;
}
} // namespace

TEST(PresentGate, TheSameFrameBuiltAgainIsSkippedAndAnyVisibleChangeIsShown)
{
    struct Case
    {
        std::string what;
        std::function<void(DrawList&, DrawQuad&, DrawQuad&)> change;
    };
    const Case cases[] = {
        {"moved by a pixel", [](DrawList&, DrawQuad& a, DrawQuad&) { a.position[2].x += 1; }},
        {"another part of the page", [](DrawList&, DrawQuad& a, DrawQuad&) { a.uv[0].x = 1; }},
        {"faded", [](DrawList&, DrawQuad& a, DrawQuad&) { a.color.a = 0.5f; }},
        {"another page",
         [](DrawList&, DrawQuad& a, DrawQuad&) {
             a.texture = SolidPage(4, 4, {1, 2, 3, 4});
         }},
        {"a solid quad", [](DrawList&, DrawQuad& a, DrawQuad&) { a.texture = nullptr; }},
        {"clipped", [](DrawList&, DrawQuad& a, DrawQuad&) { a.clipped = true; }},
        {"other clip", [](DrawList&, DrawQuad& a, DrawQuad&) { a.clipped = true, a.clip.w = 3; }},
        {"drawn in the other order", [](DrawList&, DrawQuad& a, DrawQuad& b) { std::swap(a, b); }},
        {"one more quad", [](DrawList& l, DrawQuad&, DrawQuad&) { l.AddUI(1, Quad(70)); }},
        {"another size",
         [](DrawList& l, DrawQuad&, DrawQuad&) {
             l.Begin(100, 101, {0, 0, 0, 1});
         }},
        {"another clear colour",
         [](DrawList& l, DrawQuad&, DrawQuad&) {
             l.Begin(100, 100, {0, 0, 1, 1});
         }},
    };
    const DrawList base = BuildFrame();
    EXPECT_EQ(BuildFrame().Signature(), base.Signature());
    for (const Case& c : cases)
    {
        PresentGate gate;
        EXPECT_TRUE(gate.ShouldPresent(base));
        EXPECT_FALSE(gate.ShouldPresent(BuildFrame())) << c.what;
        EXPECT_TRUE(gate.ShouldPresent(BuildFrame(c.change))) << c.what;
        EXPECT_TRUE(gate.ShouldPresent(base)) << c.what;
    }
}

TEST(PresentGate, AnInvalidatedScreenGetsTheSameFrameAgain)
{
    PresentGate gate;
    const DrawList frame = BuildFrame();
    EXPECT_TRUE(gate.ShouldPresent(frame));
    EXPECT_FALSE(gate.ShouldPresent(frame));
    gate.Invalidate();
    EXPECT_TRUE(gate.ShouldPresent(frame));
    EXPECT_EQ(gate.Presented(), 2);
    EXPECT_EQ(gate.Skipped(), 1);
}

// The window's loop on the manual clock: every frame is stepped, only changed ones presented.
class FrameSkipTest : public EngineFixture
{
protected:
    FrameSkipTest()
    {
        Node* cameraNode = engine.GetScene().CreateNode("Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        cameraNode->AddComponent<Camera>()->isMainCamera = true;
        sprite = AddSprite(engine.GetScene().CreateNode("Sprite"), WholeSprite(Page(), 4))->GetNode();
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(1.0 / 60);
            presents += gate.ShouldPresent(render.GetDrawList());
        }
    }
    int64_t FrameCount() { return engine.GetTime().frameCount; }

    RenderSystem& render = engine.AddSystem<RenderSystem>(FramePhase::Render);
    PresentGate gate;
    Node* sprite = nullptr;
    int presents = 0;
};

TEST_F(FrameSkipTest, AStillScreenIsPresentedOnceWhileTimersAndTweensKeepTheirTime)
{
    int64_t countdownEnd = 0;
    int64_t tweenEnd = 0;
    float value = 0;
    CallbackTimer::Register(2.0f, [&] { countdownEnd = FrameCount(); });
    TweenService::To(
        &value, [&] { return value; }, [&](float v) { value = v; }, 1, 1.5f)
        ->OnComplete([&] { tweenEnd = FrameCount(); });
    Run(180);
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(gate.Skipped(), 179);
    EXPECT_EQ(countdownEnd, 120);
    EXPECT_EQ(tweenEnd, 90);
    EXPECT_EQ(value, 1);
}

TEST_F(FrameSkipTest, AnIdleAnimationIsPresentedAtItsOwnRateAndAMoveEveryFrame)
{
    TweenPtr bob = TweenService::LocalMove(sprite, {0, 2, 0}, 0.5f)
                       ->SetLoops(-1, LoopType::Yoyo)
                       ->SetEase(Ease::Linear)
                       ->SetFrameRate(Tween::kIdleFramesPerSecond);
    int64_t countdownEnd = 0;
    CallbackTimer::Register(2.5f, [&] { countdownEnd = FrameCount(); });
    Run(180);
    // The first frame, then ten new positions a second.
    EXPECT_EQ(presents, 31);
    EXPECT_EQ(countdownEnd, 150);

    bob->Kill();
    presents = 0;
    TweenService::LocalMove(sprite, {3, 0, 0}, 1.0f);
    Run(60);
    EXPECT_EQ(presents, 60);
}
