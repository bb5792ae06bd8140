#pragma once
// Scripted looks at the interface for headless runs: taps a button by its name at a chosen frame
// (through the pointer, as a finger would), and writes what the screen shows at a chosen frame,
// with the layout rules it breaks, as JSON. For `--tap` and `--layout-report`.
#include "engine/core/Component.h"
#include "engine/ui/LayoutAudit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScreenProbe : public ComponentOf<ScreenProbe>
{
public:
    struct At
    {
        int64_t frame = 0;
        // A button's name, or the end of its path ("Panel_Pop/OK"); a file path for reports.
        std::string what;
    };
    std::vector<At> taps;
    std::vector<At> reports;
    // The part of the screen a level's picture is framed in (pixels, origin bottom-left); the
    // report gives it as "playArea" in the widgets' top-left origin. None outside a level.
    static inline std::function<std::optional<ScreenRect>()> playArea;
    // Where the level's picture lies on the screen, likewise given as "picture".
    static inline std::function<std::optional<ScreenRect>()> picture;

    // The layout rules of the game's screens at this size: the tall-screen margins are those the
    // windows keep (44 units at the top and the bottom when the height is twice the width).
    static LayoutRules RulesFor(int screenWidth, int screenHeight, float scale);

    void Update() override;
    void LateUpdate() override;
    bool WantsLateUpdate() const override { return true; }

private:
    static int64_t Frame();
    void Tap(const std::string& name, int64_t frame) const;
    static void WriteReport(const std::string& path, int64_t frame);
};
