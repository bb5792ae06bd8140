#pragma once
// The interface's place in the frame: in the input phase it turns the primary pointer into
// presses, taps and drags of the widget under it; as a draw contributor it adds the interface's
// quads after the world, in layer order then hierarchy order. Hit tests find the front-most
// graphic that is a raycast target; the pointer-over-interface test of Input asks them.
//
//   UISystem::Install(engine, renderSystem);   // once, after the render system was added
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <memory>
#include <vector>

class Camera;

struct UIRaycastHit
{
    Graphic* graphic = nullptr;
    int order = 0;
    // Drawing sequence: higher draws later, in front.
    int sequence = 0;
};

class UISystem final : public FrameSystem, public DrawContributor
{
public:
    // Adds the system to the input phase of `engine`, its drawing to `render` and its hit test
    // to Input. The render system must outlive the frames that draw.
    static UISystem& Install(Engine& engine, RenderSystem& render);
    ~UISystem() override;

    void OnFrame() override;
    void AppendDraws(DrawList& list) override;

    // Hits at a screen point, front-most first.
    static std::vector<UIRaycastHit> RaycastAll(Vec2 screen);
    static Graphic* RaycastTop(Vec2 screen);
    static bool IsOverUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }
    // The screen size the interface was last laid out for (the application's before any draw, the
    // new one from the start of the frame the screen is resized in).
    static void ScreenSize(int& width, int& height);

    // A world point seen by `worldCamera`, as a point of the interface camera's world.
    static Vec3 ConvertWorldPosToUIPos(const Camera& worldCamera, const Camera& uiCamera, Vec3 worldPos);

    // Screen pixels a press must travel before it becomes a drag.
    float dragThreshold = 10;

private:
    struct Held
    {
        PointerHandler* handler = nullptr;
        Component* component = nullptr;
        std::weak_ptr<const bool> alive;
        PointerHandler* Get() const;
    };
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    static Held Find(Graphic* hit, bool drag);

    Held press_;
    Held drag_;
    bool down_ = false;
    bool dragging_ = false;
    PointerEventData data_;
};
