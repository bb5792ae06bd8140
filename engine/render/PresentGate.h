#pragma once
// Lets a frame through to the screen only when it shows something new. A window whose picture
// stands still then costs the building of its draw list and no drawing or presenting; the frame
// loop, and with it input, timers and tweens, runs on at its usual rate.
#include "engine/render/DrawList.h"

#include <cstdint>
#include <optional>

class PresentGate
{
public:
    // True when `list` draws something other than the last frame let through, or when the
    // screen was invalidated since; the frame then counts as shown.
    bool ShouldPresent(const DrawList& list);
    // The screen lost what it showed (exposed, restored): the next frame goes through.
    void Invalidate() { shown_.reset(); }

    std::int64_t Presented() const { return presented_; }
    std::int64_t Skipped() const { return skipped_; }

private:
    std::optional<std::uint64_t> shown_;
    std::int64_t presented_ = 0;
    std::int64_t skipped_ = 0;
};
