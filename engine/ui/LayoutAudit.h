#pragma once
// What the interface shows, measured the way it is drawn, and the rules a finished screen keeps:
// everything on screen; texts and buttons clear of the tall-screen margins; every text inside its
// box (measured with the installed font, as shrunk to fit), no smaller than legible, and clear of
// the other texts of its window; the buttons a finger can
// reach (none below a full-screen mask) apart from each other, large enough to tap and clear of
// anything in front of them that would take their taps.
//
//   auto widgets = LayoutAudit::Collect(width, height);
//   for (const std::string& problem : LayoutAudit::Check(widgets, width, height, rules)) ...
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

struct UIWidgetBox
{
    // Node names from the root layer down, joined by "/".
    std::string path;
    // Screen pixels, origin top-left; `visible` is the part left by the masks above it.
    ScreenRect box;
    ScreenRect visible;
    // Screen pixels per interface unit.
    float scale = 1;
    // Draw order of its layer: a higher one draws in front.
    int order = 0;
    bool shown = false;
    bool isButton = false;
    // A raycast target: a tap on it stops there, seen or not.
    bool takesTaps = false;
    bool isText = false;
    std::string text; // bytes that are not UTF-8 show as U+FFFD
    // The drawn glyphs of a text, in screen pixels; empty when nothing is drawn.
    ScreenRect ink;
    // The pixel size a text is drawn at, after shrinking to fit.
    int fontPixels = 0;
};

struct LayoutRules
{
    // Pixels a widget may stray over an edge (rounding, outlines).
    float tolerance = 2;
    // Tall-screen margins in pixels, kept free of texts and buttons.
    float safeTop = 0;
    float safeBottom = 0;
    // The shortest side of a button, in interface units.
    float minTapUnits = 88;
    // The smallest legible text, in interface units.
    float minTextUnits = 22;
};

namespace LayoutAudit
{
std::vector<UIWidgetBox> Collect(int screenWidth, int screenHeight);
// One line per broken rule, naming the widget.
std::vector<std::string> Check(const std::vector<UIWidgetBox>& widgets, int screenWidth, int screenHeight,
                               const LayoutRules& rules);
} // namespace LayoutAudit
