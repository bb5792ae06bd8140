/*
 * Cuts a stream of raw pointer events into frames. Queue and its siblings only store what arrives;
 * BeginFrame clears the last frame's one-frame flags, moves pending scroll, back key and drops
 * into view, and applies the events that fit. Apply sends mouse events to the primary pointer or
 * the other buttons, and keeps the touch list for fingers, passing the primary finger's events on
 * to the primary pointer as well. What does not fit stays queued for the next frame.
 */
#include "engine/input/InputState.h"

#include <algorithm>

void InputState::Queue(const PointerEvent& event)
{
    queue_.push_back(event);
}

void InputState::QueueScroll(Vec2 delta)
{
    // Added up, so several wheel events between two frames give one total.
    pendingScroll_ = pendingScroll_ + delta;
}

// Touch support goes back to false as well, along with everything still queued.
void InputState::Reset()
{
    *this = InputState();
}

// The pointer goes into touches_, so it is good only until a touch is added or erased.
Touch* InputState::FindTouch(int finger)
{
    for (Touch& t : touches_)
        if (t.fingerId == finger)
            return &t;
    return nullptr;
}

bool InputState::AnyActiveTouch() const
{
    // Ended and cancelled touches stay listed for one frame but no longer count as fingers on the
    // screen.
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t)
                       { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; });
}

bool InputState::ButtonWentDown(int button) const
{
    if (button == PointerEvent::kPrimary)
        return wentDown_;
    // Button 2 reads other_[1]; a number outside 1 and 2 gives false before the array is touched.
    return button > 0 && button <= 2 && other_[button - 1].wentDown;
}

bool InputState::ButtonHeld(int button) const
{
    if (button == PointerEvent::kPrimary)
        return held_;
    return button > 0 && button <= 2 && other_[button - 1].held;
}

bool InputState::ButtonWentUp(int button) const
{
    if (button == PointerEvent::kPrimary)
        return wentUp_;
    return button > 0 && button <= 2 && other_[button - 1].wentUp;
}

int InputState::ChangeKey(const PointerEvent& e)
{
    // The mouse's buttons get -1, -2 and -3, clear of finger ids from 0, so a left and a right
    // press can share a frame.
    return e.finger == PointerEvent::kMouse ? PointerEvent::kMouse - e.button : e.finger;
}

bool InputState::ChangesPrimary(const PointerEvent& e) const
{
    if (e.kind == PointerEvent::Kind::Move)
        return false;
    if (e.finger == PointerEvent::kMouse)
        return e.button == PointerEvent::kPrimary;
    // A finger takes the primary pointer only when no other is down; a later one does not.
    if (e.kind == PointerEvent::Kind::Down)
        return !AnyActiveTouch();
    return primaryFinger_ == e.finger;
}

void InputState::BeginFrame()
{
    // Touches that ended last frame leave the list; the rest stand still until they move.
    std::erase_if(touches_, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    wentDown_ = wentUp_ = false;
    for (ButtonFlags& b : other_)
        b.wentDown = b.wentUp = false;
    scroll_ = pendingScroll_;
    pendingScroll_ = {};
    back_ = pendingBack_;
    pendingBack_ = false;
    drops_ = std::move(pendingDrops_);
    pendingDrops_.clear();

    // Each pointer takes at most one press or release per frame; from its second one on, its
    // events wait for the next frame in their order.
    std::vector<int> changed;
    // Once a pointer's event waits, all its following ones must wait too, moves included, or they
    // would overtake it. Down, move, up, down of one finger become three frames: down with the
    // move, then up, then down.
    std::vector<int> held;
    bool primaryChanged = false;
    std::deque<PointerEvent> later;
    auto contains = [](const std::vector<int>& v, int x)
    { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (const PointerEvent& e : queue_)
    {
        const int key = ChangeKey(e);
        if (contains(held, key))
        {
            later.push_back(e);
            continue;
        }
        if (e.kind != PointerEvent::Kind::Move)
        {
            // Must be asked before Apply, which changes the touches and the primary finger the
            // answer depends on.
            const bool primary = ChangesPrimary(e);
            // The second test covers two pointers sharing the primary role: if the first finger
            // lifts and another lands in one frame, the landing waits, so went up and went down do
            // not show together.
            if (contains(changed, key) || (primary && primaryChanged))
            {
                held.push_back(key);
                later.push_back(e);
                continue;
            }
            changed.push_back(key);
            primaryChanged = primaryChanged || primary;
        }
        Apply(e);
    }
    queue_ = std::move(later);
}

void InputState::Apply(const PointerEvent& e)
{
    using Kind = PointerEvent::Kind;
    if (e.finger == PointerEvent::kMouse)
    {
        // A mouse move carries the primary position whichever button it names.
        if (e.button == PointerEvent::kPrimary || e.kind == Kind::Move)
            ApplyPrimary(e.kind, e.position);
        else
            ApplyOtherButton(e);
        return;
    }
    Touch* t = FindTouch(e.finger);
    const bool active = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    switch (e.kind)
    {
    case Kind::Down:
        if (active)
            break;
        // Tested before the new touch is added, which would itself count as active.
        if (!AnyActiveTouch())
        {
            primaryFinger_ = e.finger;
            ApplyPrimary(Kind::Down, e.position);
        }
        touches_.push_back({e.finger, TouchPhase::Began, e.position, {}});
        return;
    case Kind::Move:
        if (!active)
            return;
        // A touch that moves in its first frame still reads as Began, so its start is not missed;
        // the movement shows in deltaPosition.
        if (t->phase != TouchPhase::Began)
            t->phase = TouchPhase::Moved;
        break;
    case Kind::Up:
    case Kind::Cancel:
        if (!active)
            return;
        t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
    // BeginFrame zeroed the delta, so several moves add up to the frame's whole path: from x 10 to
    // 14 to 19 gives 9.
    t->deltaPosition = t->deltaPosition + (e.position - t->position);
    t->position = e.position;
    if (primaryFinger_ == e.finger)
    {
        ApplyPrimary(e.kind, e.position);
        if (e.kind != Kind::Move)
            primaryFinger_.reset();
    }
}

void InputState::ApplyPrimary(PointerEvent::Kind kind, Vec2 position)
{
    position_ = position;
    switch (kind)
    {
    case PointerEvent::Kind::Down:
        // A press while already held moves the position but gives no second went-down.
        if (!held_)
            wentDown_ = held_ = true;
        break;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel:
        if (held_)
        {
            held_ = false;
            wentUp_ = true;
        }
        break;
    case PointerEvent::Kind::Move:
        break;
    }
}

void InputState::ApplyOtherButton(const PointerEvent& e)
{
    // Keeps the index into other_ within its two entries.
    if (e.button < PointerEvent::kSecondary || e.button > PointerEvent::kMiddle)
        return;
    position_ = e.position;
    ButtonFlags& b = other_[e.button - 1];
    if (e.kind == PointerEvent::Kind::Down && !b.held)
        b.wentDown = b.held = true;
    else if (e.kind != PointerEvent::Kind::Down && b.held)
    {
        b.held = false;
        b.wentUp = true;
    }
}

void InputState::CancelAll()
{
    // As events, so the cancellation shows in the next frame like any release.
    queue_.clear();
    // When a finger drives the primary pointer, that touch's own Cancel below releases it, so the
    // mouse needs none.
    if (held_ && !primaryFinger_)
        queue_.push_back({PointerEvent::Kind::Cancel, PointerEvent::kMouse, position_});
    for (int button : {PointerEvent::kSecondary, PointerEvent::kMiddle})
        if (other_[button - 1].held)
            queue_.push_back({PointerEvent::Kind::Cancel, PointerEvent::kMouse, position_, button});
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            queue_.push_back({PointerEvent::Kind::Cancel, t.fingerId, t.position});
}
