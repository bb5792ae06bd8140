#pragma once
// The camera of a level being painted. It frames the whole picture inside the part of the screen
// the interface leaves free, and lets the player look closer: pinch or the mouse wheel zoom
// around the fingers or the pointer (from the framed view up to kMaxZoom times), two fingers or
// the right mouse button pan, a double tap or the middle button go back to the framed view. The
// view is kept so that the picture never leaves the free area. A one-finger drag stays painting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <optional>

class Camera;

class PlayCamera : public ComponentOf<PlayCamera>
{
public:
    // Screen pixels (origin bottom-left) the interface leaves to the picture; the whole screen
    // when there is no source or it gives none.
    static inline std::function<std::optional<ScreenRect>()> freeAreaSource;

    static constexpr float kMaxZoom = 4.0f;
    // A free area narrower or lower than this share of the screen is not used: the picture would
    // vanish in it.
    static constexpr float kThinnestShare = 0.25f;
    // Room kept between the picture and the edges of the free area, as a share of its width, or of
    // the screen's height when that is smaller: a wide screen's margin would eat a short band.
    static constexpr float kMargin = 0.03f;
    // Zoom factor of one wheel notch.
    static constexpr float kWheelStep = 1.15f;
    static constexpr double kDoubleTapSeconds = 0.35;
    static constexpr double kTapSeconds = 0.3;
    // Share of the screen width two taps may lie apart and a tap may travel.
    static constexpr float kTapSlop = 0.05f;
    static constexpr float kGlideSeconds = 0.35f;

    // Frames the level just built (the grid manager's registries) at zoom 1 and takes input.
    void Frame();
    // The level is left: input is no longer taken.
    void Release();
    bool Framing() const { return framing_; }

    // 1 at the framed view, up to kMaxZoom.
    float Zoom() const;
    // The world box the framed view fits into the free area.
    const Box2& Picture() const { return picture_; }
    // The free area as used by the last framing.
    ScreenRect FreeArea() const { return free_; }
    // The world box the free area shows now.
    Box2 VisibleBox() const;
    // Where the picture lies on the screen now (pixels, origin bottom-left).
    ScreenRect PictureOnScreen() const;

    // Zooms by `factor` keeping the world point under `screen` where it is.
    void ZoomAt(Vec2 screen, float factor);
    void PanBy(Vec2 screenDelta);
    // Glides back to the framed view.
    void ResetView();
    // Glides so that `box` is in view with room around it, zooming out only if it does not fit;
    // nothing when it is in view already.
    void Show(const Box2& box);

    // True while two fingers are or were down since the screen was last left untouched: painting
    // waits, so the first finger of a pinch does not paint the tiles it crosses.
    bool BlocksPainting();

    void Update() override;
    bool WantsUpdate() const override { return true; }

private:
    struct View
    {
        Vec2 center;
        float size = 5;
    };
    Camera* MainCamera() const;
    static ScreenRect CurrentFreeArea();
    static Box2 MeasurePicture();
    // The framed view of the picture in the free area.
    View Fitted() const;
    View Current() const;
    void Apply(View view);
    View Clamped(View view) const;
    float PixelsPerUnit(float size) const;
    // kMargin of the free area in screen pixels.
    float MarginPixels() const;
    Vec2 ScreenToWorld(const View& view, Vec2 screen) const;
    void RefitIfScreenChanged();
    void TakePinch();
    void TakeMouse();
    void TakeDoubleTap();
    void GlideTo(View to);
    void Glide();

    bool framing_ = false;
    Box2 picture_;
    ScreenRect free_;
    int screenW_ = 0;
    int screenH_ = 0;
    float framedSize_ = 5;

    bool pinching_ = false;
    bool touchLatch_ = false;
    float pinchDistance_ = 0;
    float pinchSize_ = 0;
    Vec2 pinchWorld_;
    bool panning_ = false;
    Vec2 panLast_;

    bool tapCandidate_ = false;
    double tapDownAt_ = 0;
    Vec2 tapDownPos_;
    double lastTapAt_ = -1;
    Vec2 lastTapPos_;

    bool gliding_ = false;
    // Gliding back to the framed view, which follows the free area while it moves.
    bool homing_ = false;
    float glideT_ = 0;
    View glideFrom_;
    View glideTo_;
};
