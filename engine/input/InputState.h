#pragma once
// Pointer and touch state of the current frame. Backends queue raw events as they arrive;
// BeginFrame turns the queue into this frame's flags and touch phases. A pointer changes state
// at most once per frame: a press and a release that arrive together are seen in two frames,
// so a quick tap still shows as pressed in one frame and released in the next.
#include "engine/input/Touch.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class InputState
{
public:
    void Queue(const PointerEvent& event);
    void QueueScroll(Vec2 delta);
    // The platform's back key (Escape on a desktop, the back key on a phone) went down.
    void QueueBackKey() { pendingBack_ = true; }
    // A file dropped on the window, by its path.
    void QueueDroppedFile(std::string path) { pendingDrops_.push_back(std::move(path)); }
    void BeginFrame();
    // Everything pressed is cancelled in the next frame (focus lost, app to background).
    void CancelAll();
    void Reset();

    // The primary pointer: the mouse, or the first finger down as on a phone.
    bool PointerWentDown() const { return wentDown_; }
    bool PointerHeld() const { return held_; }
    bool PointerWentUp() const { return wentUp_; }
    Vec2 PointerPosition() const { return position_; }
    Vec2 ScrollDelta() const { return scroll_; }
    // The mouse's other buttons (PointerEvent::kSecondary, kMiddle); they move with the pointer
    // but never drive it, so a right-button drag does not press the primary pointer.
    bool ButtonWentDown(int button) const;
    bool ButtonHeld(int button) const;
    bool ButtonWentUp(int button) const;
    // The back key went down since the last frame.
    bool BackKeyWentDown() const { return back_; }
    // The files dropped since the last frame, in the order they came.
    const std::vector<std::string>& DroppedFiles() const { return drops_; }

    const std::vector<Touch>& Touches() const { return touches_; }
    bool TouchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

private:
    // What the queued event would do, so BeginFrame can hold back a second change in a frame.
    bool ChangesPrimary(const PointerEvent& event) const;
    void Apply(const PointerEvent& event);
    void ApplyPrimary(PointerEvent::Kind kind, Vec2 position);
    void ApplyOtherButton(const PointerEvent& event);
    // The key by which one pointer's changes are held to one per frame.
    static int ChangeKey(const PointerEvent& event);
    Touch* FindTouch(int finger);
    bool AnyActiveTouch() const;

    std::deque<PointerEvent> queue_;
    Vec2 pendingScroll_;
    bool pendingBack_ = false;
    std::vector<std::string> pendingDrops_;
    std::vector<std::string> drops_;
    bool back_ = false;
    bool wentDown_ = false;
    bool held_ = false;
    bool wentUp_ = false;
    Vec2 position_;
    Vec2 scroll_;
    struct ButtonFlags
    {
        bool wentDown = false;
        bool held = false;
        bool wentUp = false;
    };
    // Indexed by button - 1: secondary, middle.
    ButtonFlags other_[2];
    std::vector<Touch> touches_;
    std::optional<int> primaryFinger_;
    bool touchSupported_ = false;
};
