#pragma once
// Turns a finished draw list into pixels; each backend has one.
#include "engine/image/Image.h"
#include "engine/render/DrawList.h"

class Renderer
{
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
    // The last rendered frame, rows top to bottom.
    virtual Image ReadPixels() = 0;
};
