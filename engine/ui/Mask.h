#pragma once
// Clips everything below its node to its rectangle (on screen, axis-aligned); taps outside it
// do not reach what it clips. Its own graphic, if any, draws unclipped.
#include "engine/core/Component.h"

class Mask : public ComponentOf<Mask>
{
public:
    bool WantsUpdate() const override { return false; }
};
