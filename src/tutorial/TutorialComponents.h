#pragma once
// Makes the tutorial's overlay resources buildable: the world veil and the lit frame, plus the
// interface, sprite and hit-area types they use when nothing registered those yet.
//   HoleMask      color [r,g,b,a], size [w,h], hole [[x,y],...], sortingOrder, layer
//   FrameOutline  color, glowColor, width, glowWidth, points [[x,y],...], sortingOrder, layer
#include "engine/resources/ComponentRegistry.h"

class TutorialComponents
{
public:
    static void Register(ComponentRegistry& registry = ComponentRegistry::Shared());
};
