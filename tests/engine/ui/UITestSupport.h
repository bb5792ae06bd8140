#pragma once
// An engine with the render system and the interface installed, and helpers to build small
// interface trees and to press the primary pointer through the input state.
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

class UIFixture : public EngineFixture
{
protected:
    UIFixture()
        : render(engine.AddSystem<RenderSystem>(FramePhase::Render)), ui(UISystem::Install(engine, render))
    {
        Input::State().Reset();
    }
    ~UIFixture() override { Input::State().Reset(); }

    // A root layer drawing straight to screen pixels, scaled from 1080 x 1920.
    Node* MakeRoot(int order = 0, float match = 0)
    {
        Node* root = engine.GetScene().CreateNode("UI Root");
        root->AddComponent<RectTransform>();
        auto* layer = root->AddComponent<UILayer>();
        layer->sortingOrder = order;
        root->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
        return root;
    }
    static RectTransform* MakeRect(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                   Vec2 pivot, Vec2 anchored, Vec2 size)
    {
        Node* node = parent->CreateChild(name);
        auto* rt = node->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    // A centred solid box with a raycast-target image.
    static UIImage* MakeBox(Node* parent, const std::string& name, Vec2 anchored, Vec2 size,
                            Color color = Color::White())
    {
        RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, anchored, size);
        auto* image = rt->GetNode()->AddComponent<UIImage>();
        image->color = color;
        return image;
    }

    void Pointer(PointerEvent::Kind kind, Vec2 at)
    {
        Input::State().Queue({kind, PointerEvent::kMouse, at});
        Input::State().BeginFrame();
        Frame();
    }
    void Tap(Vec2 at)
    {
        Pointer(PointerEvent::Kind::Down, at);
        Pointer(PointerEvent::Kind::Up, at);
    }

    RenderSystem& render;
    UISystem& ui;
};
