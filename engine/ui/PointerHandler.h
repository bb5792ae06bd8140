#pragma once
// What a widget answers to when the primary pointer presses, releases, taps or drags on it. The
// interface's input system finds the nearest handler above the graphic that was hit.
#include "engine/core/Math.h"

#include <memory>

struct PointerEventData
{
    // Screen pixels, origin bottom-left.
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous frame.
    Vec2 delta;
};

class PointerHandler
{
public:
    PointerHandler() = default;
    // A copy is a new widget with its own life.
    PointerHandler(const PointerHandler&) {}
    PointerHandler& operator=(const PointerHandler&) = delete;
    virtual ~PointerHandler() { *alive_ = false; }

    // Taps: down, up and click.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // Lets the input system hold a handler across frames without outliving it.
    std::weak_ptr<const bool> AliveToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
