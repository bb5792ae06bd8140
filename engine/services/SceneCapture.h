#pragma once
// A picture of what a camera sees, rendered on the CPU: how the showcase adverts get finished
// pictures of the game's own scenes without a window.
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class Camera;

class SceneCapture
{
public:
    // Renders the world through `camera` into a `width` x `height` picture; none for an empty size.
    static std::shared_ptr<const Sprite> Capture(const Camera& camera, int width, int height,
                                                 std::string name);
};
