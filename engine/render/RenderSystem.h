#pragma once
// Builds the frame's draw list in the render phase: the world through the main camera, then
// whatever the contributors (the user interface) add.
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

#include <vector>

class Camera;

class DrawContributor
{
public:
    virtual ~DrawContributor() = default;
    // Called once per frame after the world quads are in.
    virtual void AppendDraws(DrawList& list) = 0;
};

class RenderSystem : public FrameSystem
{
public:
    // Builds for the current screen size.
    void OnFrame() override;
    void Build(int width, int height);
    const DrawList& GetDrawList() const { return list_; }

    // Contributors are not owned; they run in the order added.
    void AddContributor(DrawContributor* contributor);
    void RemoveContributor(DrawContributor* contributor);

    // Adds the enabled drawables a camera sees to `list` (the world pass of `Build`).
    static void AppendWorld(const Camera& camera, DrawList& list);
    // Adds the enabled drawables of `layerMask` as `camera` sees them into user-interface layer
    // `layerOrder`, sorted among themselves as the world is (sprites and particles in panels).
    static void AppendAsUI(const Camera& camera, std::uint32_t layerMask, int layerOrder, DrawList& list);

private:
    DrawList list_;
    std::vector<DrawContributor*> contributors_;
};
