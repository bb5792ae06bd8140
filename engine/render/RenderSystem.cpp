/*
 * Fills the draw list for a frame: the drawables the main camera's mask admits, then what the
 * contributors add, then the final sort. The world pass leaves ordering to that sort, while
 * drawables sent into a user-interface layer are sorted here first, because such a layer keeps the
 * order of adding.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

#include <algorithm>

void RenderSystem::OnFrame()
{
    Build(Application::screenWidth(), Application::screenHeight());
}

void RenderSystem::Build(int width, int height)
{
    const Camera* camera = Camera::main();
    // Without a main camera the frame is cleared to opaque black and has no world pass, but the
    // contributors still run.
    list_.Begin(width, height, camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera)
        AppendWorld(*camera, list_);
    // Over a copy: a contributor may remove itself.
    const std::vector<DrawContributor*> contributors = contributors_;
    // A contributor added during this loop first runs in the next frame.
    for (DrawContributor* c : contributors)
        c->AppendDraws(list_);
    list_.Finish();
}

void RenderSystem::AppendWorld(const Camera& camera, DrawList& list)
{
    // The mapping takes its size from the list, so Begin must come first.
    const ScreenMapping mapping = camera.MappingFor(list.Width(), list.Height());
    DrawContext context(list, mapping);
    for (const DrawableComponent* d : DrawableComponent::AllEnabled())
        if (d->layer >= 0 && d->layer < 32 && (camera.cullingMask >> d->layer & 1u))
            d->AppendDraws(context);
}

void RenderSystem::AppendAsUI(const Camera& camera, std::uint32_t layerMask, int layerOrder, DrawList& list)
{
    struct Entry
    {
        const DrawableComponent* drawable;
        float y;
    };
    std::vector<Entry> entries;
    // The range check precedes the shift, since shifting a 32-bit mask by a negative count or by
    // 32 or more is undefined. A mask of 32 picks layer 5 alone.
    for (const DrawableComponent* d : DrawableComponent::AllEnabled())
        if (d->layer >= 0 && d->layer < 32 && (layerMask >> d->layer & 1u))
            entries.push_back({d, d->GetNode()->Position().y});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b)
              {
                  if (a.drawable->sortingOrder != b.drawable->sortingOrder)
                      return a.drawable->sortingOrder < b.drawable->sortingOrder;
                  if (a.y != b.y)
                      return a.y > b.y;
                  return a.drawable->CreationOrder() < b.drawable->CreationOrder();
              });
    const ScreenMapping mapping = camera.MappingFor(list.Width(), list.Height());
    DrawContext context(list, mapping);
    list.RouteWorldToUI(layerOrder);
    for (const Entry& e : entries)
        e.drawable->AppendDraws(context);
    // Left set, the route would pull later world quads into this layer too.
    list.RouteWorldToUI(std::nullopt);
}

void RenderSystem::AddContributor(DrawContributor* contributor)
{
    contributors_.push_back(contributor);
}

void RenderSystem::RemoveContributor(DrawContributor* contributor)
{
    // Removes each entry equal to the pointer and does nothing if there is none.
    std::erase(contributors_, contributor);
}
