#include "shell/boot/GameStart.h"
#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"

namespace
{
struct FakePlatform : PlatformServices
{
    bool mobile = false;
    std::string PlatformName() const override { return mobile ? "android" : "desktop"; }
    bool IsMobile() const override { return mobile; }
    std::string SystemLanguage() const override { return "en-US"; }
    bool OpenURL(const std::string&) override { return false; }
    void SetTargetFrameRate(int) override {}
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
};

class GameStartTest : public EngineFixture
{
protected:
    GameStartTest()
    {
        Application::SetServices(&platform);
        // As --log-level info does: the boot's restriction of the log does not apply.
        Log::SetUserFilter(LogLevel::Info);
        // The top 200 pixels of the screen are a button bar.
        Input::SetPointerOverUITest([](Vec2 p) { return p.y > 1720; });
        FrameInput::OnInputUpate.Add(Delegate<>::Keyed(this, 1, [this] { ++inputRuns; }));
        FrameInput::OnTutorialUpdate.Add(Delegate<>::Keyed(this, 2, [this] { ++tutorialRuns; }));
        RegisterGameComponents();
        engine.GetScene().CreateNode("GameStart")->AddComponent<GameStart>();
    }
    ~GameStartTest() override
    {
        FrameInput::OnTutorialUpdate.Clear();
        Application::SetServices(nullptr);
        Log::SetFilter(LogLevel::Info);
    }
    void Pointer(PointerEvent::Kind kind, Vec2 at, int finger = PointerEvent::kMouse)
    {
        PointerEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = at;
        Input::State().Queue(e);
    }
    void InputFrame()
    {
        Input::State().BeginFrame();
        Frame();
    }

    FakePlatform platform;
    KeyValueStore store;
    FreshGameWorld world{engine, store, GState::Loading, FreshGameWorld::Tiles::TypesOnly};
    int inputRuns = 0;
    int tutorialRuns = 0;
};
} // namespace

TEST_F(GameStartTest, PointerOverTheInterfaceIsNotDispatched)
{
    InputFrame();
    EXPECT_EQ(inputRuns, 0);
    EXPECT_EQ(tutorialRuns, 1); // every frame, also without pointer activity

    Pointer(PointerEvent::Kind::Down, {500, 1800});
    InputFrame();
    Pointer(PointerEvent::Kind::Up, {500, 1800});
    InputFrame();
    EXPECT_EQ(inputRuns, 0);

    Pointer(PointerEvent::Kind::Down, {500, 900});
    InputFrame(); // went down
    InputFrame(); // held
    Pointer(PointerEvent::Kind::Up, {500, 900});
    InputFrame(); // went up
    InputFrame(); // idle
    EXPECT_EQ(inputRuns, 3);
    EXPECT_EQ(tutorialRuns, 7);
}

TEST_F(GameStartTest, OnPhonesAnyTouchOverTheInterfaceBlocksTheFrame)
{
    platform.mobile = true;
    Pointer(PointerEvent::Kind::Down, {500, 900}, 0);
    Pointer(PointerEvent::Kind::Down, {500, 1800}, 1);
    InputFrame();
    EXPECT_EQ(inputRuns, 0);
    Pointer(PointerEvent::Kind::Up, {500, 1800}, 1);
    InputFrame();
    InputFrame();
    EXPECT_GE(inputRuns, 1);
}

// A touch screen's browser or tablet may be driven by a mouse too: with no touch down, the
// pointer itself decides, so a click on a button never reaches the world under it.
TEST_F(GameStartTest, OnPhonesAPointerWithoutTouchesOverTheInterfaceIsNotDispatched)
{
    platform.mobile = true;
    Pointer(PointerEvent::Kind::Down, {500, 1800});
    InputFrame();
    Pointer(PointerEvent::Kind::Up, {500, 1800});
    InputFrame();
    EXPECT_EQ(inputRuns, 0);
    Pointer(PointerEvent::Kind::Down, {500, 900});
    InputFrame();
    EXPECT_EQ(inputRuns, 1);
}

TEST_F(GameStartTest, BootReachesTheMapInterfaceOneStepPerFrame)
{
    std::vector<GState> states;
    GameResponse::OnJumpScene.Add(Delegate<GState>::Keyed(this, 3, [&](GState s) { states.push_back(s); }));
    // Long frames: a remote configuration that another test already fetched makes the boot
    // wait its full five seconds.
    Frames(60, 0.25);
    EXPECT_EQ(states, (std::vector<GState>{GState::Loading, GState::MapUI}));
    EXPECT_TRUE(Logged("awake"));
    EXPECT_TRUE(Logged("boot finished"));
    for (const auto& [level, line] : logs)
        EXPECT_EQ(line.find("boot failed"), std::string::npos) << line;
}
