#pragma once
// One walk over the interface, shared by drawing and hit tests: root layers in the order they
// were enabled, each laid out for the screen and walked in hierarchy order, with layouts applied
// on the way down and every active graphic visited with its draw context.
#include "engine/ui/Graphic.h"

#include <functional>

class UILayer;

namespace UITraversal
{
using Visitor = std::function<void(const Graphic& graphic, const UIDrawContext& context)>;

// The root layers that are active, in drawing order of enabling.
std::vector<UILayer*> ActiveRoots();
// Lays out and walks one root layer for a screen of the given size. `list` is used for
// off-screen tests of the quads (it may be an empty list begun at the same size). With
// `drawables`, sprites and particles on the interface's drawable layer add their quads to
// `list` too, at their place in the walk.
void Walk(UILayer& root, DrawList& list, int screenWidth, int screenHeight, const Visitor& visit,
          bool drawables = false);

// The screen-pixel box (y up) around a draw context's rectangle, however it is rotated or scaled.
ScreenRect ScreenBox(const UIDrawContext& context);
// The overlap of two boxes; empty (zero size) when they do not meet.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
} // namespace UITraversal
