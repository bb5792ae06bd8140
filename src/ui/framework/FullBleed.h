#pragma once
// On a window's backdrop (a dimming cover, a list background): the tall-screen margins inset the
// window, and this keeps the backdrop reaching the screen's top and bottom edges through them.
#include "engine/core/Component.h"

class FullBleed : public ComponentOf<FullBleed>
{
public:
    // Grows the node's rectangle by `margin` at each edge it is anchored to (bottom, top); a
    // negative margin takes the growth back.
    void Extend(float margin);
    bool WantsUpdate() const override { return false; }
};
