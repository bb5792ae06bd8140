/*
 * Drives the map's drag, pinch and wheel handling with made-up pointer events and checks where the
 * dragged node ends up. Events are queued, taken into a frame and dispatched; the drag singleton
 * then changes the position and scale of the node given to SetTrans. With 40 world units shown
 * over 1920 pixels, 48 pixels move the node by one unit, and the scale stays between 1 and 5.
 * Input takes effect in the Map state; in the four other states tried here nothing moves.
 */
#include "worldmap/runtime/MapDrag.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"

#include <cmath>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

class MapDragTest : public EngineFixture
{
protected:
    MapDragTest()
    {
        camera = engine.GetScene().CreateNode("Main Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        // The view reaches 20 units up and down from y = -8.2, and the clamp cases below count
        // from this middle.
        camera->GetNode()->SetPosition(Vec3{0.0f, -8.2f, -10.0f});
        camera->orthographicSize = 20.0f;
        node = engine.GetScene().CreateNode("levelBaseRoot");
        drag = MapDrag::Instance();
        drag->SetTrans(node, Vec2{0.0f, -9.25f});
        // Frame time is steady from here on.
        Frames(2);
    }

    // One frame of the given events, dispatched as the boot does.
    void Step(std::vector<PointerEvent> events = {})
    {
        // Events have to be queued before BeginFrame, which makes them this frame's input;
        // DispatchInput then acts on them before the frame runs.
        for (const PointerEvent& e : events)
            Input::State().Queue(e);
        Input::State().BeginFrame();
        GameStart::DispatchInput();
        Frame(kFrame);
    }
    static PointerEvent Ev(PointerEvent::Kind kind, Vec2 at, int finger = PointerEvent::kMouse)
    {
        return PointerEvent{kind, finger, at};
    }
    static PointerEvent Down(Vec2 at, int finger = PointerEvent::kMouse)
    {
        return Ev(PointerEvent::Kind::Down, at, finger);
    }
    static PointerEvent Move(Vec2 at, int finger = PointerEvent::kMouse)
    {
        return Ev(PointerEvent::Kind::Move, at, finger);
    }
    static PointerEvent Up(Vec2 at, int finger = PointerEvent::kMouse)
    {
        return Ev(PointerEvent::Kind::Up, at, finger);
    }
    // Two fingers down together around `mid`, `gap` pixels apart.
    void PinchDown(Vec2 mid, float gap)
    {
        Step({Down(mid - Vec2{gap / 2, 0}, 1), Down(mid + Vec2{gap / 2, 0}, 2)});
    }
    void PinchTo(Vec2 mid, float gap)
    {
        Step({Move(mid - Vec2{gap / 2, 0}, 1), Move(mid + Vec2{gap / 2, 0}, 2)});
    }
    Vec2 WorldOf(Vec2 screen) const
    {
        return camera->ScreenToWorldPoint(Vec3{screen.x, screen.y, 0.0f}).xy();
    }
    float Scale() const { return node->LocalScale().x; }

    KeyValueStore store;
    FreshGameWorld world{engine, store, GState::Map, FreshGameWorld::Tiles::TypesOnly};
    Camera* camera = nullptr;
    Node* node = nullptr;
    MapDrag* drag = nullptr;
};
} // namespace

TEST_F(MapDragTest, DragTracksTheFingerPixelForPixelAtAnyFrameRate)
{
    // The camera of the fixture shows 40 world units over 1920 pixels.
    const float pixelsPerUnit = 1920.0f / 40.0f;
    for (double dt : {1.0 / 30, 1.0 / 60, 1.0 / 120})
    {
        // Each frame rate starts again from the origin, so the expected 480 and 240 pixels, which
        // are 10 and 5 units, hold for each pass.
        node->SetPosition(Vec3{});
        Step({Down({300, 900})});
        // 480 pixels right and 240 up, in uneven steps.
        Vec2 at{300, 900};
        for (Vec2 step : {Vec2{7, 3}, Vec2{113, 57}, Vec2{200, 100}, Vec2{160, 80}})
        {
            at = at + step;
            // Step is spelled out here because it runs its frame at kFrame, and this loop needs
            // its own dt.
            Input::State().Queue(Move(at));
            Input::State().BeginFrame();
            GameStart::DispatchInput();
            Frame(dt);
        }
        Step({Up(at)});
        EXPECT_NEAR(node->Position().x * pixelsPerUnit, 480.0f, 1e-3f) << dt;
        EXPECT_NEAR(node->Position().y * pixelsPerUnit, 240.0f, 1e-3f) << dt;
    }
}

TEST_F(MapDragTest, TheClampKeepsHalfOfThePackOrHalfOfTheScreenCoveredAtEveryScale)
{
    // A pack 32 x 20 units whose middle is 10 below its root; the view is 22.5 x 40 around
    // (0, -8.2).
    Box2 pack;
    pack.Add({-16.0f, -20.0f});
    pack.Add({16.0f, 0.0f});
    drag->SetTrans(node, Vec2{0.0f, -9.25f}, pack);
    // 20 * 1080 / 1920 = 11.25 units, less than the pack's half width of 16, which is why 16 is
    // the limit at scale 1.
    const float viewHalfW = 20.0f * 1080.0f / 1920.0f;
    struct Case
    {
        float scale;
        // The limit on each axis is the larger of the pack's half and the view's half, and the
        // root sits 10 units times the scale above the pack's middle. At scale 1 the lowest root
        // is -8.2 - 20 + 10 = -18.2; at scale 5 the highest is -8.2 + 50 + 50 = 91.8.
        Vec2 target, expected;
    };
    for (const Case& c : {
             // At scale 1 the pack is wider than the view: its middle may reach the pack's half
             // width from the view's middle, and its height's half from the view's middle.
             Case{1, {500, 0}, {16, 0}},
             Case{1, {-500, -500}, {-16, -8.2f - 20 + 10}},
             Case{1, {3, -4}, {3, -4}},
             // Larger, its half width and height grow with the scale.
             Case{2, {500, 500}, {32, -8.2f + 20 + 20}},
             Case{5, {-1000, 1000}, {-80, -8.2f + 50 + 50}},
         })
    {
        // The scale goes first, since the bounds that ClampPos applies depend on it.
        node->SetLocalScale(Vec3{c.scale, c.scale, c.scale});
        drag->ClampPos(c.target);
        EXPECT_NEAR(node->Position().x, c.expected.x, 1e-4f) << c.scale;
        EXPECT_NEAR(node->Position().y, c.expected.y, 1e-4f) << c.scale;
    }
    // A pack smaller than the view keeps its middle on screen.
    Box2 small;
    small.Add({-2.0f, -2.0f});
    small.Add({2.0f, 2.0f});
    drag->SetTrans(node, Vec2{}, small);
    node->SetLocalScale(Vec3{1, 1, 1});
    drag->ClampPos({100, -100});
    // Half the pack is 2 units, so the view's halves of 11.25 and 20 set the limits.
    EXPECT_NEAR(node->Position().x, viewHalfW, 1e-4f);
    EXPECT_NEAR(node->Position().y, -8.2f - 20.0f, 1e-4f);
}

TEST_F(MapDragTest, PinchZoomsAroundTheFingersMidpointWithinTheScaleRange)
{
    const Vec2 mid{700, 1200};
    const Vec2 anchorWorld = WorldOf(mid);
    // The point of the node under the fingers is kept in local coordinates; after the zoom it must
    // map back to the same world position.
    const Vec3 anchorLocal = node->InverseTransformPoint(Vec3{anchorWorld.x, anchorWorld.y, 0.0f});
    PinchDown(mid, 200);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The scale follows the fingers' spread, however many frames it takes.
    PinchTo(mid, 230);
    PinchTo(mid, 260);
    EXPECT_NEAR(Scale(), 1.3f, 1e-5f);
    const Vec3 stays = node->TransformPoint(anchorLocal);
    EXPECT_NEAR(stays.x, anchorWorld.x, 1e-4f);
    EXPECT_NEAR(stays.y, anchorWorld.y, 1e-4f);

    // Pinching in never goes below 1; spreading on at 5 changes nothing and stays in bounds.
    PinchTo(mid, 20);
    // 20 pixels against the starting 200 would be 0.1.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    for (float gap = 300; gap < 3000; gap += 150)
        PinchTo(mid, gap);
    EXPECT_FLOAT_EQ(Scale(), 5.0f);
    const Vec3 atMax = node->Position();
    // The midpoint is unchanged, so at the limit neither scale nor position may move.
    PinchTo(mid, 3500);
    EXPECT_FLOAT_EQ(Scale(), 5.0f);
    EXPECT_EQ(node->Position(), atMax);
}

TEST_F(MapDragTest, LiftingOneFingerStopsEverythingUntilANewPress)
{
    const Vec2 mid{540, 960};
    PinchDown(mid, 200);
    PinchTo(mid, 260);
    const Vec3 at = node->Position();
    const float scale = Scale();
    // Finger 2 stood at half the gap, 130 pixels, from the middle. Finger 1 stays down, yet its
    // moves are ignored.
    Step({Up(mid + Vec2{130, 0}, 2)});
    Step({Move(mid + Vec2{-300, 0}, 1)});
    Step({Move(mid + Vec2{-500, 100}, 1)});
    EXPECT_EQ(node->Position(), at);
    EXPECT_FLOAT_EQ(Scale(), scale);

    Step({Up(mid + Vec2{-500, 100}, 1)});
    Step({Down({500, 900}, 3)});
    Step({Move({596, 900}, 3)});
    // 96 pixels at 48 per unit are 2 units: a fresh press drags again, from where the pinch left
    // the node.
    EXPECT_NEAR(node->Position().x, at.x + 96 / (1920.0f / 40.0f), 1e-4f);
}

TEST_F(MapDragTest, FingersThatLandInDifferentFramesStartThePinchOnTheirFirstMove)
{
    Step({Down({400, 960}, 1)});
    Step({Down({700, 960}, 2)});
    // This move only sets the starting spread, 800 - 400 = 400; the next one reaches 500, so the
    // scale becomes 1.25.
    Step({Move({800, 960}, 2)});
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Step({Move({900, 960}, 2)});
    EXPECT_NEAR(Scale(), 500.0f / 400.0f, 1e-5f);
}

TEST_F(MapDragTest, NothingMovesOutsideTheMapState)
{
    for (GState state : {GState::Loading, GState::MapUI, GState::Game, GState::Tutorial})
    {
        GameState::gstate = state;
        Step({Down({500, 900})});
        Step({Move({900, 500})});
        Step({Up({900, 500})});
        PinchDown({540, 960}, 200);
        PinchTo({540, 960}, 600);
        // Both fingers are lifted so that no press carries over into the next state.
        Step({Up({340, 960}, 1), Up({740, 960}, 2)});
        Input::State().QueueScroll({0, 3});
        Step();
        EXPECT_EQ(node->Position(), (Vec3{})) << static_cast<int>(state);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << static_cast<int>(state);
    }
}

TEST_F(MapDragTest, WheelZoomsAroundThePointerUnlessItIsOverTheInterface)
{
    const Vec2 pointer{300, 1500};
    // The scroll is queued without a position, so the pointer has to be placed first.
    Step({Move(pointer)});
    const Vec2 anchorWorld = WorldOf(pointer);
    const Vec3 anchorLocal = node->InverseTransformPoint(Vec3{anchorWorld.x, anchorWorld.y, 0.0f});
    Input::State().QueueScroll({0, 1});
    Step();
    EXPECT_NEAR(Scale(), 1.15f, 1e-5f);
    const Vec3 stays = node->TransformPoint(anchorLocal);
    EXPECT_NEAR(stays.x, anchorWorld.x, 1e-4f);
    EXPECT_NEAR(stays.y, anchorWorld.y, 1e-4f);

    Input::State().QueueScroll({0, 40});
    Step();
    EXPECT_FLOAT_EQ(Scale(), 5.0f);
    Input::State().QueueScroll({0, -40});
    Step();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // From here on every point counts as interface, so the wheel must leave the scale alone.
    Input::SetPointerOverUITest([](Vec2) { return true; });
    Input::State().QueueScroll({0, 2});
    Step();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}
