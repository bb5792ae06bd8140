/*
 * Provides what the window tests share: a fixture that installs the interface on a headless
 * platform, and windows that log their hooks. Each recording window takes its type and mask from
 * template arguments and appends "Class.Hook" entries to one process-wide log, which the fixture
 * empties before each test. Global services and input state are set up in the constructor and
 * released in the destructor, so tests do not inherit them from each other.
 */
#pragma once
// An engine with the interface installed on a headless screen, the resource folder of the build,
// and small window classes that record their hooks.
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIManager.h"

#include <memory>
#include <string>
#include <vector>

// An inline function has one static local for the whole program, so the test files including this
// header share a single log.
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

// A window of the sample resource with a chosen type and mask that logs every hook.
template <typename Self, UIWindowType Type, UIWindowBgMaskMode Mask = UIWindowBgMaskMode::None>
class RecordingWindow : public ComponentOf<Self, BaseWindow>
{
public:
    // Every class built on this template loads the same prefab, so their buttons lie at the same
    // place and overlap when several are open.
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Sample/Panel_Sample"};

    void OnInitProperty(UIWindowProperty& p) override
    {
        p.windowType = Type;
        p.bgMaskMode = Mask;
        Log("OnInitProperty");
    }
    void OnInit() override { Log("OnInit"); }
    void OnInitEnd() override { Log("OnInitEnd"); }
    void OnAddBgMask(Node*) override { Log("OnAddBgMask"); }
    void OnBeforeShow(const WindowData&) override { Log("OnBeforeShow"); }
    // Records the lock state too, because the lock is gone again by the time a show without
    // animation returns.
    void OnShow(const WindowData&) override { Log(this->IsLock() ? "OnShow(locked)" : "OnShow"); }
    void OnAfterShow(const WindowData&) override { Log("OnAfterShow"); }
    void OnBeforeHide(const WindowData&) override { Log("OnBeforeHide"); }
    void OnHide(const WindowData&) override { Log("OnHide"); }
    void OnAfterHide(const WindowData&) override { Log("OnAfterHide"); }
    void OnClickCollider(Node* node) override { Log("OnClickCollider " + node->Name()); }
    void OnClickBgMask() override { Log("OnClickBgMask"); }
    void OnRefreshLanguage() override { Log("OnRefreshLanguage"); }
    // Counted rather than logged, since repeated updates would upset the tests that compare the
    // complete log.
    void OnInputKeyUpdate() override { ++keyUpdates; }
    void OnAndroidBackDown() override { Log("OnAndroidBackDown"); }

    int keyUpdates = 0;

private:
    // Hooks() cuts entries by this format, so the dot and the class name in front must stay.
    void Log(const std::string& hook) { HookLog().push_back(std::string(TypeNameOf<Self>()) + "." + hook); }
};

struct Panel_Hud : RecordingWindow<Panel_Hud, UIWindowType::Fixed>
{
};
struct Panel_Board : RecordingWindow<Panel_Board, UIWindowType::Normal2>
{
};
struct Panel_PopA : RecordingWindow<Panel_PopA, UIWindowType::Popup, UIWindowBgMaskMode::Normal>
{
};
struct Panel_PopB : RecordingWindow<Panel_PopB, UIWindowType::Popup, UIWindowBgMaskMode::Black>
{
};

class WindowFixture : public EngineFixture
{
protected:
    // Members are initialised in the order they are declared: ui needs render, and render needs
    // the base class's engine, so the declarations below must keep their order.
    explicit WindowFixture(int width = 1080, int height = 1920)
        : platform(std::make_unique<HeadlessPlatform>(Options(width, height))),
          render(engine.AddSystem<RenderSystem>(FramePhase::Render)), ui(UISystem::Install(engine, render))
    {
        Application::SetServices(platform.get());
        Resources::SetRoot(ISO_RESOURCES_DIR);
        UIFrameworkComponents::Register(ComponentRegistry::Shared());
        Input::State().Reset();
        HookLog().clear();
    }
    ~WindowFixture() override
    {
        Input::State().Reset();
        // Runs before the members are destroyed, so the global services pointer is cleared while
        // the platform it refers to still exists.
        Application::SetServices(nullptr);
    }
    // Static because the constructor calls it in its initialiser list, before the members exist.
    static HeadlessOptions Options(int width, int height)
    {
        HeadlessOptions o;
        o.width = width;
        o.height = height;
        return o;
    }
    void Tap(Vec2 at)
    {
        // Press and release go into separate frames, each queued, taken up by BeginFrame and then
        // handled by a full Frame. One Tap therefore advances the engine by two frames.
        for (auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up})
        {
            Input::State().Queue({kind, PointerEvent::kMouse, at});
            Input::State().BeginFrame();
            Frame();
        }
    }
    UIManager& Manager() { return *UIManager::Instance(); }

    std::unique_ptr<HeadlessPlatform> platform;
    RenderSystem& render;
    UISystem& ui;
};
