/*
 * Measures a built level as a world box, finds the orthographic view that fits it into the free
 * part of the screen, and then moves that view by touch, mouse and timed glide. Frame() has to
 * come first: it sets the picture, the free area, the screen size and framedSize_, on which the
 * later zoom limits rest. During play, Update() refits after a screen change, reads the gestures
 * and advances a glide last, so a gesture can cancel the glide before it moves the camera. A view
 * is a centre and half the visible height, so a smaller size means closer.
 */
#include "painting/PlayCamera.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/base/GameState.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
bool Live(const Touch& t)
{
    // A touch can still be listed in the frame it ends; it must not count as a finger on the
    // screen.
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

std::vector<Touch> LiveTouches()
{
    std::vector<Touch> live;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Touch t = Input::GetTouch(i); Live(t))
            live.push_back(t);
    return live;
}

double Now()
{
    return Engine::Current().GetTime().unscaledTime;
}

// The sprite's box at `at`, as drawn at `scale`, whatever scale its node has now (tiles and
// decorations wait at scale zero until they are revealed or painted).
void AddSprite(Box2& box, const SpriteRenderer* renderer, Vec2 at, float scale)
{
    if (!renderer || !renderer->sprite)
        return;
    box.Add(at + renderer->sprite->BoundsMin() * scale);
    box.Add(at + renderer->sprite->BoundsMax() * scale);
}

float Smooth(float t)
{
    // Eases in and out: 0, 0.5 and 1 map to themselves, 0.25 gives about 0.16, and the speed is
    // zero at both ends.
    return t * t * (3 - 2 * t);
}
} // namespace

Box2 PlayCamera::MeasurePicture()
{
    Box2 box;
    // A ground cell's node is its diamond's top corner; a painted block hangs one tall unit lower.
    const float w = TileMgr::tileWidthUnit * 0.5f;
    const float h = TileMgr::tileHeightUnit;
    for (const auto& [key, grid] : TileMgr::GetAllMapTiles())
        for (const auto& column : grid)
            for (ISOTileData* tile : column)
            {
                if (!tile)
                    continue;
                const Vec2 p = tile->GetNode()->Position().xy();
                if (key == TileMgr::Key_Tile1)
                {
                    // Four points bound the cell: the top corner, the left and right corners half
                    // a height lower, and the bottom corner a full height plus the block's tall
                    // unit lower.
                    box.Add(p);
                    box.Add(p + Vec2{-w, -h * 0.5f});
                    box.Add(p + Vec2{w, -h * 0.5f});
                    box.Add(p + Vec2{0, -h - TileMgr::tileTallUnit});
                }
                else
                    AddSprite(box, tile->defaultSp, p, 1.0f);
            }
    for (const auto& [key, parts] : TileMgr::GetAllMapScenePart())
        for (ISOSceneData* part : parts)
        {
            // The place is worked out from initPos through the parent rather than read from the
            // node, so a part that is displaced at the moment is still measured where it belongs.
            const Node* parent = part->GetNode()->Parent();
            const Vec3 local{part->initPos.x, part->initPos.y, 0};
            const Vec2 at = parent ? parent->TransformPoint(local).xy() : local.xy();
            AddSprite(box, part->defaultSp, at, part->initScale);
        }
    // Fitted() takes its scale and centre from this box, so it must never be returned empty.
    if (box.Empty())
    {
        // Nothing built: the bare grid.
        box.Add(Vec2{-4, -TileMgr::RowNum * h - TileMgr::tileTallUnit});
        box.Add(Vec2{4, 0});
    }
    return box;
}

ScreenRect PlayCamera::CurrentFreeArea()
{
    const float sw = static_cast<float>(Application::screenWidth());
    const float sh = static_cast<float>(Application::screenHeight());
    ScreenRect screen{0, 0, sw, sh};
    std::optional<ScreenRect> given = freeAreaSource ? freeAreaSource() : std::nullopt;
    if (!given)
        return screen;
    // Kept inside the screen, and never so thin that the picture would vanish.
    const float x0 = std::clamp(given->x, 0.0f, sw), y0 = std::clamp(given->y, 0.0f, sh);
    // Edges are clamped, not the width, so only the off-screen part is lost: x = -50 with w = 300
    // becomes 0 to 250.
    const float x1 = std::clamp(given->x + given->w, 0.0f, sw),
                y1 = std::clamp(given->y + given->h, 0.0f, sh);
    // On a screen 1000 pixels wide, an area under 250 wide is dropped in favour of the whole
    // screen.
    if (x1 - x0 < sw * kThinnestShare || y1 - y0 < sh * kThinnestShare)
        return screen;
    return {x0, y0, x1 - x0, y1 - y0};
}

Camera* PlayCamera::MainCamera() const
{
    return Camera::main();
}

float PlayCamera::PixelsPerUnit(float size) const
{
    // The size is half the visible height: size 5 on a 1000 pixel high screen gives 100 pixels per
    // unit. The lower bound prevents a division by zero.
    return static_cast<float>(screenH_) / (2.0f * std::max(size, 1e-4f));
}

Vec2 PlayCamera::ScreenToWorld(const View& view, Vec2 screen) const
{
    // The view's centre lies at the middle of the whole screen, not of the free area. The view is
    // passed in so that one not yet applied can be tested too.
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    return view.center + (screen - half) * (1.0f / PixelsPerUnit(view.size));
}

float PlayCamera::MarginPixels() const
{
    return kMargin * std::min(free_.w, static_cast<float>(screenH_));
}

PlayCamera::View PlayCamera::Fitted() const
{
    // The tighter axis sets the scale. A picture of 8 by 4 units in an inner area of 800 by 600
    // pixels allows 100 or 150 pixels per unit; 100 is taken, which on a 1000 pixel high screen is
    // size 5.
    const float margin = MarginPixels();
    const float innerW = std::max(free_.w - 2 * margin, 1.0f);
    const float innerH = std::max(free_.h - 2 * margin, 1.0f);
    const Vec2 size = picture_.Size();
    const float ppu = std::min(innerW / std::max(size.x, 1e-3f), innerH / std::max(size.y, 1e-3f));
    View view;
    view.size = static_cast<float>(screenH_) / (2.0f * ppu);
    const Vec2 freeCenter{free_.x + free_.w * 0.5f, free_.y + free_.h * 0.5f};
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    // The camera moves opposite to the free area's offset. With that area's centre 100 pixels
    // above the screen's middle at 100 pixels per unit, the camera sits one unit below the
    // picture's centre, which lifts the picture into place.
    view.center = picture_.Center() - (freeCenter - half) * (1.0f / ppu);
    return view;
}

PlayCamera::View PlayCamera::Current() const
{
    const Camera* camera = MainCamera();
    if (!camera)
        return Fitted();
    return {camera->GetNode()->Position().xy(), camera->orthographicSize};
}

void PlayCamera::Apply(View view)
{
    Camera* camera = MainCamera();
    if (!camera)
        return;
    camera->GetNode()->SetPosition({view.center.x, view.center.y, -10.0f});
    camera->orthographicSize = view.size;
}

PlayCamera::View PlayCamera::Clamped(View view) const
{
    // The size is limited first because the corners below depend on it. A framed size of 8 allows
    // 2 to 8.
    view.size = std::clamp(view.size, framedSize_ / kMaxZoom, framedSize_);
    const float ppu = PixelsPerUnit(view.size);
    const float margin = MarginPixels() / ppu;
    const Vec2 lo = ScreenToWorld(view, {free_.x, free_.y});
    const Vec2 hi = ScreenToWorld(view, {free_.x + free_.w, free_.y + free_.h});
    // Gives the shift that brings one axis back within the picture plus margin. With a picture of
    // 0 to 10, a margin of 0.5 and a view of 3 to 13, the shift is -2.5 and the view becomes 0.5
    // to 10.5. Past the first test the view is the shorter of the two, so at most one edge can
    // overshoot.
    auto axis = [margin](float viewLo, float viewHi, float picLo, float picHi)
    {
        picLo -= margin;
        picHi += margin;
        // A picture smaller than the free area sits in its middle, as the framed view has it.
        if (viewHi - viewLo >= picHi - picLo)
            return ((picLo + picHi) - (viewLo + viewHi)) * 0.5f;
        if (viewLo < picLo)
            return picLo - viewLo;
        if (viewHi > picHi)
            return picHi - viewHi;
        return 0.0f;
    };
    view.center.x += axis(lo.x, hi.x, picture_.min.x, picture_.max.x);
    view.center.y += axis(lo.y, hi.y, picture_.min.y, picture_.max.y);
    return view;
}

float PlayCamera::Zoom() const
{
    return framedSize_ / std::max(Current().size, 1e-4f);
}

Box2 PlayCamera::VisibleBox() const
{
    const View view = Current();
    Box2 box;
    box.Add(ScreenToWorld(view, {free_.x, free_.y}));
    box.Add(ScreenToWorld(view, {free_.x + free_.w, free_.y + free_.h}));
    return box;
}

ScreenRect PlayCamera::PictureOnScreen() const
{
    const View view = Current();
    const float ppu = PixelsPerUnit(view.size);
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    // The inverse of ScreenToWorld(), applied to the picture's lower-left corner.
    const Vec2 lo = half + (picture_.min - view.center) * ppu;
    const Vec2 size = picture_.Size() * ppu;
    return {lo.x, lo.y, size.x, size.y};
}

void PlayCamera::Frame()
{
    // Fitted() reads the picture, free area and screen size, so they are set before it.
    // touchLatch_ is left alone: fingers still down from before keep painting blocked until they
    // are lifted.
    framing_ = true;
    picture_ = MeasurePicture();
    free_ = CurrentFreeArea();
    screenW_ = Application::screenWidth();
    screenH_ = Application::screenHeight();
    const View fitted = Fitted();
    framedSize_ = fitted.size;
    pinching_ = panning_ = gliding_ = homing_ = tapCandidate_ = false;
    // -1 stands for no earlier tap.
    lastTapAt_ = -1;
    Apply(fitted);
}

void PlayCamera::Release()
{
    // The camera stays where it is; only gestures and glides stop.
    framing_ = false;
    pinching_ = panning_ = gliding_ = homing_ = tapCandidate_ = false;
}

void PlayCamera::ZoomAt(Vec2 screen, float factor)
{
    // A factor of zero or less would give an infinite or negative size.
    if (!framing_ || factor <= 0)
        return;
    // A glide left running would overwrite the new view in the next Glide().
    gliding_ = homing_ = false;
    View view = Current();
    const Vec2 anchor = ScreenToWorld(view, screen);
    // Limited before the centre is worked out, so that the anchor is placed with the size really
    // used. Otherwise further zooming at the limit would slide the picture. Clamped() may still
    // shift the view near the picture's edges.
    view.size = std::clamp(view.size / factor, framedSize_ / kMaxZoom, framedSize_);
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    view.center = anchor - (screen - half) * (1.0f / PixelsPerUnit(view.size));
    Apply(Clamped(view));
}

void PlayCamera::PanBy(Vec2 screenDelta)
{
    if (!framing_)
        return;
    gliding_ = homing_ = false;
    View view = Current();
    // Subtracted so the picture follows the drag: 100 pixels to the right at 100 pixels per unit
    // moves the camera one unit left.
    view.center = view.center - screenDelta * (1.0f / PixelsPerUnit(view.size));
    Apply(Clamped(view));
}

void PlayCamera::ResetView()
{
    if (!framing_)
        return;
    GlideTo(Fitted());
    // Must follow GlideTo(), which clears the flag.
    homing_ = true;
}

void PlayCamera::GlideTo(View to)
{
    // Starting from the current view lets a new glide replace a running one without a jump.
    glideFrom_ = Current();
    glideTo_ = to;
    glideT_ = 0;
    gliding_ = true;
    homing_ = false;
}

void PlayCamera::Show(const Box2& target)
{
    if (!framing_ || target.Empty())
        return;
    const Box2 visible = VisibleBox();
    if (visible.min.x <= target.min.x && visible.min.y <= target.min.y && visible.max.x >= target.max.x &&
        visible.max.y >= target.max.y)
        return;
    // A tile's width of room around what is shown; the zoom stays unless it must open up.
    Box2 box = target;
    // Even a target of no size becomes a box 1.2 units wide and high.
    box.Add(target.min - Vec2{0.6f, 0.6f});
    box.Add(target.max + Vec2{0.6f, 0.6f});
    const float innerW = free_.w * (1 - 2 * kMargin), innerH = free_.h * (1 - 2 * kMargin);
    const float fitPpu =
        std::min(innerW / std::max(box.Size().x, 1e-3f), innerH / std::max(box.Size().y, 1e-3f));
    const View now = Current();
    // The larger size wins, so this can zoom out but not in. Clamped() then stops it at the framed
    // size.
    View to{now.center, std::max(now.size, screenH_ / (2.0f * fitPpu))};
    const Vec2 freeCenter{free_.x + free_.w * 0.5f, free_.y + free_.h * 0.5f};
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    to.center = box.Center() - (freeCenter - half) * (1.0f / PixelsPerUnit(to.size));
    GlideTo(Clamped(to));
}

bool PlayCamera::BlocksPainting()
{
    // Two live touches set the latch, but only a touch count of zero clears it. Lifting one finger
    // of a pinch therefore does not let the other start painting. A right-button pan blocks
    // painting as well.
    const std::vector<Touch> live = LiveTouches();
    if (live.size() >= 2)
        touchLatch_ = true;
    else if (Input::touchCount() == 0)
        touchLatch_ = false;
    return touchLatch_ || panning_;
}

void PlayCamera::RefitIfScreenChanged()
{
    const int w = Application::screenWidth(), h = Application::screenHeight();
    const ScreenRect area = CurrentFreeArea();
    if (w == screenW_ && h == screenH_ && area.x == free_.x && area.y == free_.y && area.w == free_.w &&
        area.h == free_.h)
        return;
    // Keep the zoom and the world point in the middle of the free area.
    const View before = Current();
    // Zoom and focus must be taken before the fields below change, since both are computed from
    // the old screen, free area and framed size.
    const float zoom = Zoom();
    const Vec2 focus = ScreenToWorld(before, {free_.x + free_.w * 0.5f, free_.y + free_.h * 0.5f});
    const bool resized = w != screenW_ || h != screenH_;
    screenW_ = w;
    screenH_ = h;
    free_ = area;
    const View fitted = Fitted();
    framedSize_ = fitted.size;
    // On the way back to the framed view the interface may make room on the same screen (the end
    // screen's plate): the glide follows the new framed view rather than jumping.
    if (!resized && homing_)
    {
        GlideTo(fitted);
        homing_ = true;
        return;
    }
    gliding_ = homing_ = false;
    // The tolerance absorbs rounding, so a framed view is fitted afresh instead of being carried
    // over as a zoomed one.
    if (zoom <= 1.0001f)
    {
        Apply(fitted);
        return;
    }
    // Keeps the zoom relative to the new framed size: at zoom 2, a new framed size of 10 gives 5.
    View view{{}, framedSize_ / zoom};
    const Vec2 freeCenter{free_.x + free_.w * 0.5f, free_.y + free_.h * 0.5f};
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    view.center = focus - (freeCenter - half) * (1.0f / PixelsPerUnit(view.size));
    Apply(Clamped(view));
}

void PlayCamera::Update()
{
    if (!framing_)
        return;
    // Called for its side effect: the latch has to follow the fingers each frame, even outside
    // play and when nobody asks.
    BlocksPainting();
    // Outside play (the reveal, loading, the way back) the camera is left where others put it.
    if (!GameState::IsGame())
    {
        // Gestures are dropped so they cannot resume halfway, but a glide is only paused and goes
        // on when play returns.
        pinching_ = panning_ = tapCandidate_ = false;
        return;
    }
    RefitIfScreenChanged();
    TakePinch();
    TakeMouse();
    TakeDoubleTap();
    Glide();
}

void PlayCamera::TakePinch()
{
    const std::vector<Touch> live = LiveTouches();
    if (live.size() < 2)
    {
        pinching_ = false;
        return;
    }
    const Vec2 mid = (live[0].position + live[1].position) * 0.5f;
    // At least one pixel, because the distance is divided by later.
    const float distance = std::max((live[0].position - live[1].position).Length(), 1.0f);
    if (!pinching_)
    {
        // Tested only until the pinch begins; once begun, it may move across the interface.
        if (Input::IsPointerOverUI(mid))
            return;
        pinching_ = true;
        gliding_ = homing_ = false;
        // Later frames are measured from this start, not from the frame before, so rounding does
        // not build up. Fingers that start 200 pixels apart and reach 400 halve the size, which
        // doubles the zoom.
        pinchDistance_ = distance;
        const View now = Current();
        pinchSize_ = now.size;
        pinchWorld_ = ScreenToWorld(now, mid);
        return;
    }
    // The world point that was under the fingers' middle stays under it: spreading zooms, moving
    // both fingers pans.
    View view{{}, std::clamp(pinchSize_ * pinchDistance_ / distance, framedSize_ / kMaxZoom, framedSize_)};
    const Vec2 half{screenW_ * 0.5f, screenH_ * 0.5f};
    view.center = pinchWorld_ - (mid - half) * (1.0f / PixelsPerUnit(view.size));
    Apply(Clamped(view));
}

void PlayCamera::TakeMouse()
{
    const Vec2 pointer = Input::mousePosition().xy();
    const Vec2 scroll = Input::mouseScrollDelta();
    // Notches multiply: two give 1.15 squared, about 1.32, and a negative scroll zooms out by the
    // same ratio.
    if (scroll.y != 0.0f && !Input::IsPointerOverUI(pointer))
        ZoomAt(pointer, std::pow(kWheelStep, scroll.y));
    // A press over the interface starts no pan, but a pan begun outside it continues across.
    if (Input::GetMouseButtonDown(PointerEvent::kSecondary) && !Input::IsPointerOverUI(pointer))
    {
        panning_ = true;
        panLast_ = pointer;
    }
    else if (panning_ && Input::GetMouseButton(PointerEvent::kSecondary))
    {
        PanBy(pointer - panLast_);
        panLast_ = pointer;
    }
    // Tests the button's state rather than its release, so a pan cannot outlast the button, even
    // if press and release fall in one frame.
    if (!Input::GetMouseButton(PointerEvent::kSecondary))
        panning_ = false;
    if (Input::GetMouseButtonDown(PointerEvent::kMiddle) && !Input::IsPointerOverUI(pointer))
        ResetView();
}

void PlayCamera::TakeDoubleTap()
{
    const Vec2 pointer = Input::mousePosition().xy();
    const float slop = screenW_ * kTapSlop;
    const double now = Now();
    if (Input::GetMouseButtonDown(0))
    {
        // A press while the latch is set belongs to a two-finger gesture and cannot become a tap.
        tapCandidate_ = !touchLatch_ && !Input::IsPointerOverUI(pointer);
        tapDownAt_ = now;
        tapDownPos_ = pointer;
    }
    else if (Input::GetMouseButton(0) && ((pointer - tapDownPos_).Length() > slop || touchLatch_))
        tapCandidate_ = false;
    if (!Input::GetMouseButtonUp(0))
        return;
    // A tap is a press that stayed within the slop, was never joined by a second finger and ended
    // in time.
    const bool tap = tapCandidate_ && now - tapDownAt_ <= kTapSeconds;
    tapCandidate_ = false;
    if (!tap)
    {
        // A drag or long press also forgets the tap before it, so tap, drag, tap is not a double
        // tap.
        lastTapAt_ = -1;
        return;
    }
    if (lastTapAt_ >= 0 && now - lastTapAt_ <= kDoubleTapSeconds && (pointer - lastTapPos_).Length() <= slop)
    {
        // Forgotten once used, so a third quick tap starts a new pair.
        lastTapAt_ = -1;
        ResetView();
        return;
    }
    lastTapAt_ = now;
    lastTapPos_ = pointer;
}

void PlayCamera::Glide()
{
    if (!gliding_)
        return;
    // Runs on unscaled time; a frame of 0.035 seconds advances it by a tenth. The cap makes the
    // last step land on the target.
    glideT_ = std::min(1.0f, glideT_ + Time::unscaledDeltaTime() / kGlideSeconds);
    const float t = Smooth(glideT_);
    View view;
    view.center = glideFrom_.center + (glideTo_.center - glideFrom_.center) * t;
    view.size = glideFrom_.size + (glideTo_.size - glideFrom_.size) * t;
    Apply(view);
    // Cleared only after the final view has been applied.
    if (glideT_ >= 1.0f)
        gliding_ = homing_ = false;
}
