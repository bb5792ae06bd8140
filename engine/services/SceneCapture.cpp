/*
 * Records the camera's view into a draw list, renders that list on the CPU and wraps the pixels in
 * a sprite that shares ownership of its texture.
 */
#include "engine/services/SceneCapture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"

std::shared_ptr<const Sprite> SceneCapture::Capture(const Camera& camera, int width, int height,
                                                    std::string name)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    DrawList list;
    list.Begin(width, height, camera.backgroundColor);
    RenderSystem::AppendWorld(camera, list);
    list.Finish();
    SoftwareRenderer renderer;
    renderer.Render(list);
    // The texture takes `name` before the sprite's construction moves it away; swapping the two
    // would leave the texture without it.
    auto texture = std::make_shared<Texture>(renderer.ReadPixels(), name);
    return std::make_shared<Sprite>(texture, PixelRect{0, 0, width, height}, Vec2{0.5f, 0.5f},
                                    static_cast<float>(height), std::move(name));
}
