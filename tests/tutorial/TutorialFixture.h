#pragma once
// The world map fixture with the interface on a headless screen, the boot's per-frame dispatch,
// a tutorial pack 40 of four levels, and stand-in map and gameplay windows that write down the
// tutorial's calls and show the hand as the real windows do.
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "shell/base/FrameInput.h"
#include "shell/boot/GameStart.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialMgr.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/ITutorialStep.h"
#include "ui/windows/UIColorBtn.h"
#include "worldmap/runtime/MapFixture.h"

#include <memory>
#include <string>
#include <vector>

// The boot's per-frame dispatch, at the boot's place in the scene's update order.
class BootDispatch : public ComponentOf<BootDispatch>
{
public:
    void Update() override { GameStart::DispatchFrame(); }
};

// A window of the sample resource taking part in the tutorial: it logs the steps and, like the
// game's panels, draws its hand above the tutorial's mask.
template <typename Self>
class StepWindow : public ComponentOf<Self, BaseWindow>, public ITutorialStep
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Sample/Panel_Sample"};

    std::vector<std::string> steps;
    Node* hand = nullptr;
    // Where the hand points for a step; none hides it.
    std::function<Node*(TutorialID)> handTarget;

    void OnInitProperty(UIWindowProperty& p) override
    {
        p.windowType = UIWindowType::Normal2;
        p.bgMaskMode = UIWindowBgMaskMode::None;
    }
    void OnInit() override
    {
        hand = Instantiate(*Resources::LoadPrefab("Tutorial/Hand"), this->GetNode());
        hand->SetActive(false);
    }
    void OnStepTutorial(TutorialID id) override
    {
        steps.push_back("show " + TutorialIDName(id));
        Node* target = handTarget ? handTarget(id) : nullptr;
        hand->SetActive(target != nullptr);
        if (!target)
            return;
        // Pointing down at the target's top edge.
        hand->SetLocalEulerAngles({0, 0, 180});
        const auto corners = target->GetComponent<RectTransform>()->WorldCorners();
        hand->SetPosition({(corners[0].x + corners[2].x) * 0.5f, corners[2].y, 0});
        Tutorial::AddHighLight(hand, this->MinPanelDepth + 1);
    }
    void OnStepTutorialFinish(TutorialID id) override
    {
        steps.push_back("hide " + TutorialIDName(id));
        hand->SetActive(false);
    }
};

struct Panel_FakeMap : StepWindow<Panel_FakeMap>
{
};
struct Panel_FakePlay : StepWindow<Panel_FakePlay>
{
};

class TutorialFixture : public MapFixture
{
protected:
    TutorialFixture()
        : platform(std::make_unique<HeadlessPlatform>(HeadlessOptions{})),
          render(engine.AddSystem<RenderSystem>(FramePhase::Render)), ui(UISystem::Install(engine, render))
    {
        Application::SetServices(platform.get());
        UIFrameworkComponents::Register(ComponentRegistry::Shared());
        FrameInput::OnTutorialUpdate.Clear();
        engine.GetScene().CreateNode("GameStart")->AddComponent<BootDispatch>();
        InstallTutorialPack();
    }
    ~TutorialFixture() override
    {
        Tutorial::Clear();
        FrameInput::OnTutorialUpdate.Clear();
        Application::SetServices(nullptr);
    }

    // Pack 40: levels 1 to 4 in the top row of the map, grounds of colours 1, 2 and 3.
    static void InstallTutorialPack();

    TutorialMgr* StartTutorial() { return TutorialMgr::Instance(); }

    // One frame as the game runs it.
    void Run(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Input::State().BeginFrame();
            Frame();
        }
    }
    void TapAt(Vec2 at)
    {
        for (auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up})
        {
            Pointer(kind, at);
            Run();
        }
    }
    // Opens pack 40 from its card; the tutorial takes over the map when its step is due.
    void OpenTutorialPack()
    {
        GameResponse::OnClickNewMap.Invoke(40);
        for (int i = 0; i < 600 && !GameState::IsMap() && !GameState::IsTutorial(); ++i)
            Run();
        ASSERT_TRUE(GameState::IsMap() || GameState::IsTutorial());
    }
    static Vec2 Centre(const ScreenRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

    // A coloured button under `parent`, sized in interface units.
    static Node* AddButton(Node* parent, const std::string& name, Vec2 at, Color color, int number = -1)
    {
        Node* node = parent->CreateChild(name);
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetSizeDelta({180, 180});
        rect->SetAnchoredPosition(at);
        node->AddComponent<UIImage>()->color = color;
        node->AddComponent<Button>();
        if (number > 0)
            node->AddComponent<UIColorBtn>()->number = number;
        return node;
    }
    // The stand-in gameplay window with a row of three colour buttons and the way back.
    Panel_FakePlay* ShowPlayPanel()
    {
        auto* panel = UIManager::Instance()->ShowWindow<Panel_FakePlay>();
        Node* board = panel->GetNode()->Find("Panel");
        const Color colours[3] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.4f, 0.8f, 0.4f, 1}};
        for (int n = 1; n <= 3; ++n)
            AddButton(board, "ColorBtn" + std::to_string(n), {-220.0f + 220.0f * (n - 1), 0}, colours[n - 1],
                      n);
        AddButton(board, "NextLv", {0, 200}, {0.95f, 0.7f, 0.2f, 1})->SetActive(true);
        panel->handTarget = [board](TutorialID id) -> Node*
        {
            switch (id)
            {
            case TutorialID::StepClickItemOne:
                return board->Find("ColorBtn1");
            case TutorialID::StepClickItemTwo:
                return board->Find("ColorBtn2");
            case TutorialID::StepGoToMap:
                return board->Find("NextLv");
            default:
                return nullptr;
            }
        };
        Run();
        return panel;
    }
    // An open level record, as the level set-up leaves it.
    MapRecord& OpenRecord(const std::string& level, std::vector<std::string> finishedNumbers = {})
    {
        MapRecord& record = game->GameUserData()->GetMapRecord().m_MapRecord[level];
        record.levelName = level;
        for (const char* n : {"1", "2", "3"})
            record.GetNumFinishedDict("One")->Set(n, false);
        for (const std::string& n : finishedNumbers)
            record.GetNumFinishedDict("One")->Set(n, true);
        game->curMapRecord = &record;
        return record;
    }
    Image Render()
    {
        SoftwareRenderer renderer;
        renderer.Render(render.GetDrawList());
        return renderer.Target();
    }
    static void Save(const Image& shot, const std::string& name);

    std::unique_ptr<HeadlessPlatform> platform;
    RenderSystem& render;
    UISystem& ui;
};
