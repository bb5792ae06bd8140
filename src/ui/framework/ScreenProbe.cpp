/*
 * Plays scripted taps in Update and writes layout reports in LateUpdate, each when the platform's
 * frame number equals the entry's. Both start from the widget boxes LayoutAudit collects: a tap
 * aims at a button's centre through BotInput, a report lists the boxes and broken rules as JSON.
 * Widget boxes count y from the top, while pointer positions and the level's areas count it from
 * the bottom, so y is flipped between them.
 */
#include "ui/framework/ScreenProbe.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/BotInput.h"
#include "engine/platform/Platform.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace
{
std::vector<std::string> Segments(const std::string& path)
{
    // Starts with one empty segment, so the result is never empty and callers may use back() even
    // for an empty path.
    std::vector<std::string> out(1);
    for (char c : path)
        if (c == '/')
            out.emplace_back();
        else
            out.back() += c;
    return out;
}

// "Close" is any node of that name; "Panel_Set/Close" one with Panel_Set somewhere above it.
bool NameMatches(const std::string& path, const std::string& name)
{
    const std::vector<std::string> nodes = Segments(path);
    const std::vector<std::string> wanted = Segments(name);
    if (nodes.back() != wanted.back())
        return false;
    // Matches the wanted ancestors in order with gaps allowed: "Panel_Set/Close" fits
    // "Root/Panel_Set/Box/Close", since Panel_Set brings next to 1 and 1 + 1 equals the two wanted
    // segments.
    size_t next = 0;
    for (size_t i = 0; i + 1 < nodes.size() && next + 1 < wanted.size(); ++i)
        if (nodes[i] == wanted[next])
            ++next;
    return next + 1 == wanted.size();
}

nlohmann::json Box(const ScreenRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

float RootScale(const std::vector<UIWidgetBox>& widgets)
{
    // The first widget's scale stands for the whole screen.
    return widgets.empty() ? 1.0f : widgets.front().scale;
}
} // namespace

LayoutRules ScreenProbe::RulesFor(int screenWidth, int screenHeight, float scale)
{
    LayoutRules rules;
    // Has to agree with IsTallScreen and kTallMargin in BaseWindow.cpp, integer quotient included.
    // A 1080 by 2400 screen at scale 1.5 gets 66 pixels at each end.
    if (screenWidth > 0 && screenHeight / screenWidth >= 2)
        rules.safeTop = rules.safeBottom = 44 * scale;
    return rules;
}

int64_t ScreenProbe::Frame()
{
    auto* platform = dynamic_cast<Platform*>(Application::Services());
    return platform ? platform->FrameNumber() : 0;
}

void ScreenProbe::Update()
{
    const int64_t frame = Frame();
    // Entries are matched by equality and stay in the list; one whose frame number is passed over
    // is not made up for later.
    for (const At& tap : taps)
        if (tap.frame == frame)
            Tap(tap.what, frame);
}

// Reports wait for the late pass, so they show the screen after this frame's Update calls.
void ScreenProbe::LateUpdate()
{
    const int64_t frame = Frame();
    for (const At& report : reports)
        if (report.frame == frame)
            WriteReport(report.what, frame);
}

void ScreenProbe::Tap(const std::string& name, int64_t frame) const
{
    int width = 0, height = 0;
    UISystem::ScreenSize(width, height);
    // Of several buttons with the name, the one a finger reaches at its centre.
    const UIWidgetBox* chosen = nullptr;
    Vec2 point{};
    const std::vector<UIWidgetBox> widgets = LayoutAudit::Collect(width, height);
    for (const UIWidgetBox& w : widgets)
    {
        if (!w.isButton || w.visible.w <= 0 || !NameMatches(w.path, name))
            continue;
        // Uses the visible part, so a button half scrolled out is tapped where it shows. With
        // height 1000, a box at y 100 and 50 high has its centre at 1000 - 125 = 875.
        const Vec2 centre{w.visible.x + w.visible.w * 0.5f,
                          float(height) - (w.visible.y + w.visible.h * 0.5f)};
        const Graphic* top = UISystem::RaycastTop(centre);
        // Compares node names, not nodes: the topmost graphic at the centre has to carry the
        // button's own name.
        const bool reached = top && Segments(w.path).back() == top->GetNode()->Name();
        // The first match is kept as a fallback; a reached one replaces it and ends the search. A
        // covered button is therefore still tapped when no better one exists.
        if (!chosen || reached)
        {
            chosen = &w;
            point = centre;
        }
        if (reached)
            break;
    }
    if (!chosen)
    {
        Log::Error("tap at frame {0}: no button named {1} on screen", frame, name);
        return;
    }
    BotInput::Tap(point);
    Log::Info("tap at frame {0} on {1}", frame, chosen->path);
}

void ScreenProbe::WriteReport(const std::string& path, int64_t frame)
{
    int width = 0, height = 0;
    UISystem::ScreenSize(width, height);
    const std::vector<UIWidgetBox> widgets = LayoutAudit::Collect(width, height);
    const std::vector<std::string> problems =
        LayoutAudit::Check(widgets, width, height, RulesFor(width, height, RootScale(widgets)));
    nlohmann::json out;
    out["frame"] = frame;
    out["screen"] = {width, height};
    out["problems"] = problems;
    // Flips the origin to the top left: an area at y 100 and 600 high on a 1000 high screen is
    // reported at y 300.
    if (std::optional<ScreenRect> area = playArea ? playArea() : std::nullopt)
        out["playArea"] = Box({area->x, height - area->y - area->h, area->w, area->h});
    if (std::optional<ScreenRect> box = picture ? picture() : std::nullopt)
        out["picture"] = Box({box->x, height - box->y - box->h, box->w, box->h});
    nlohmann::json& list = out["widgets"] = nlohmann::json::array();
    for (const UIWidgetBox& w : widgets)
    {
        // Buttons are listed even when not shown, other widgets only when they are.
        if (!w.shown && !w.isButton)
            continue;
        nlohmann::json item{{"path", w.path}, {"box", Box(w.visible)}, {"order", w.order}};
        if (w.isButton)
            item["button"] = true;
        // Partly hidden by a mask above it, such as a list's viewport.
        if (w.visible.w < w.box.w - 1 || w.visible.h < w.box.h - 1)
            item["clipped"] = true;
        // Dividing by the scale turns pixels back into layout units: 36 pixels at scale 1.5 are
        // reported as 24.
        if (w.isText)
        {
            item["text"] = w.text;
            // The size it is drawn at, shrunk to fit: a demanding eye checks long translations.
            if (w.fontPixels > 0)
                item["fontUnits"] = std::lround(float(w.fontPixels) / w.scale);
        }
        list.push_back(std::move(item));
    }
    std::ofstream file(path);
    file << out.dump(1) << "\n";
    // Tested after the write, so a file that could not be opened is reported here too.
    if (!file)
        Log::Error("layout report of frame {0} could not be written to {1}", frame, path);
    else
        Log::Info("layout report of frame {0} saved to {1}: {2} problems", frame, path, problems.size());
}
