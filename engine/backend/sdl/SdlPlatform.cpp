/*
 * Runs a window through SDL and turns its events into pointer, scroll, back-key and dropped-file
 * input for the application. A frame starts in PollEvents, which drains SDL's queue through
 * HandleEvent and then begins the input frame. Present draws a list only when the gate lets it
 * through, and WaitForNextFrame holds the loop to its rate. Pixel size and point scale, refreshed
 * by UpdateSize, are shared by the pointer mapping and the size notifications. Positions are
 * handed on in pixels with y counted up from the bottom, while SDL counts down from the top.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace
{
// While minimised nothing is shown and vsync may stop throttling; keep the loop slow.
constexpr Uint32 kPausedFrameMs = 50;
constexpr int kDefaultFrameRate = 60;
} // namespace

// A constructor that throws never runs its destructor, so each failure path below releases by hand
// whatever was already made, in reverse order.
SdlPlatform::SdlPlatform(SdlOptions options) : options_(std::move(options))
{
    // Touches drive the primary pointer themselves; SDL's mouse-from-touch copies would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite copies are off too, or a mouse press would arrive a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_)
    {
        // The message is copied first because the cleanup calls may replace SDL's current error.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("the window could not be made: " + error);
    }
    // Index -1 takes the first driver that supports these flags. The software fallback asks for no
    // vsync, which is fine because WaitForNextFrame keeps a rate without it.
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdlRenderer_)
    {
        Log::Warning("no accelerated renderer ({0}); drawing in software", SDL_GetError());
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_)
    {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no renderer for the window: " + error);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    // Sizes must be known before the first event, since pointer positions are computed from them.
    UpdateSize();
    Input::State().Reset();
    // SDL may list a touch device only once it has been used, so a phone counts as touch capable
    // even when the number is still 0.
    Input::State().SetTouchSupported(SDL_GetNumTouchDevices() > 0 || IsMobile());
}

SdlPlatform::~SdlPlatform()
{
    Log::Info("window: {0} frames presented, {1} unchanged frames not drawn again", gate_.Presented(),
              gate_.Skipped());
    // The wrapper destroys its textures through SDL, so it must go while the SDL renderer that
    // owns them still exists.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlPlatform::PlatformName() const
{
    const std::string platform = SDL_GetPlatform();
    if (platform == "Android")
        return "android";
    if (platform == "iOS")
        return "ios";
    return "desktop";
}

bool SdlPlatform::IsMobile() const
{
    const std::string name = PlatformName();
    return name == "android" || name == "ios";
}

std::string SdlPlatform::SystemLanguage() const
{
    // Stays "en" when SDL reports no locale. Otherwise the user's first choice is used: language
    // "pt" with country "BR" gives "pt-BR", and without a country just "pt".
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales())
    {
        if (locales[0].language)
        {
            language = locales[0].language;
            if (locales[0].country)
                language += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return language;
}

bool SdlPlatform::OpenURL(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    Log::Error("could not open {0}: {1}", url, SDL_GetError());
    return false;
}

Renderer& SdlPlatform::GetRenderer()
{
    return *renderer_;
}

bool SdlPlatform::UpdateSize()
{
    const int oldWidth = pixelWidth_, oldHeight = pixelHeight_;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(sdlRenderer_, &pixelWidth_, &pixelHeight_);
    // Pixels per window unit: a window 540 wide with 1080 pixels across gives 2. A zero width
    // falls back to 1 instead of dividing by zero.
    pointScale_ = windowW > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowW) : 1.0f;
    return pixelWidth_ != oldWidth || pixelHeight_ != oldHeight;
}

int SdlPlatform::FingerFor(std::int64_t sdlFinger, bool allocate)
{
    for (const auto& [sdl, id] : fingers_)
        if (sdl == sdlFinger)
            return id;
    if (!allocate)
        return -1;
    // Takes the lowest id not in use. With 0 and 1 held, lifting 0 frees it and the next finger
    // down becomes 0 again, while the finger holding 1 keeps its id.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void SdlPlatform::ReleaseFinger(std::int64_t sdlFinger)
{
    std::erase_if(fingers_, [&](const auto& f) { return f.first == sdlFinger; });
}

void SdlPlatform::SetPaused(bool paused)
{
    // Being minimised and going to the background can both report the same pause, so a repeated
    // state is dropped here and listeners hear each change once.
    if (paused == paused_)
        return;
    paused_ = paused;
    // Pointers are cancelled before listeners are told, so no press stays held across the pause.
    if (paused)
        Input::State().CancelAll();
    Application::OnApplicationPause().Invoke(paused);
}

void SdlPlatform::HandleEvent(const SDL_Event& e)
{
    InputState& input = Input::State();
    const float h = static_cast<float>(pixelHeight_);
    // Mouse events come in window units, finger events as fractions from 0 to 1, hence two
    // conversions. At scale 2 and height 1920, mouse (100, 50) becomes (200, 1820); on a screen
    // 1080 wide, finger (0.5, 0.25) becomes (540, 1440).
    auto mousePoint = [&](int x, int y) { return Vec2{x * pointScale_, h - y * pointScale_}; };
    auto fingerPoint = [&](float x, float y) { return Vec2{x * pixelWidth_, h - y * h}; };
    switch (e.type)
    {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quitRequested_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // The window's content may be gone after a restore or an expose, so the gate must
            // forget the last picture or an unchanged frame would be skipped.
            gate_.Invalidate();
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            gate_.Invalidate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (UpdateSize())
                Application::OnScreenSizeChanged().Invoke(pixelWidth_, pixelHeight_);
            break;
        // A button let go after focus has moved elsewhere may never be reported here, so held
        // pointers are cancelled now.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.CancelAll();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID)
        {
            // Stays -1 for side buttons, which are then ignored.
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT)
                button = PointerEvent::kPrimary;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                button = PointerEvent::kSecondary;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                button = PointerEvent::kMiddle;
            if (button >= 0)
                input.Queue(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                     PointerEvent::kMouse, mousePoint(e.button.x, e.button.y), button});
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.Queue({PointerEvent::Kind::Move, PointerEvent::kMouse, mousePoint(e.motion.x, e.motion.y)});
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
        {
            // With natural scrolling SDL reports the wheel negated; the sign is turned back so
            // both settings give the same direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.QueueScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        }
        break;
    case SDL_DROPFILE:
        if (e.drop.file)
        {
            input.QueueDroppedFile(e.drop.file);
            // SDL allocates this path for the event and leaves freeing it to the receiver.
            SDL_free(e.drop.file);
        }
        break;
    case SDL_KEYDOWN:
        // Key repeats are skipped, so holding Escape or the phone's back key counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            input.QueueBackKey();
        break;
    case SDL_FINGERDOWN:
        input.Queue({PointerEvent::Kind::Down, FingerFor(e.tfinger.fingerId, true),
                     fingerPoint(e.tfinger.x, e.tfinger.y)});
        break;
    case SDL_FINGERMOTION:
        // A finger whose press was not seen has no id, and its moves and release are dropped.
        if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0)
            input.Queue({PointerEvent::Kind::Move, id, fingerPoint(e.tfinger.x, e.tfinger.y)});
        break;
    case SDL_FINGERUP:
        if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0)
        {
            input.Queue({PointerEvent::Kind::Up, id, fingerPoint(e.tfinger.x, e.tfinger.y)});
            // Freed only after the release is queued, so the id cannot pass to another finger
            // before its Up event.
            ReleaseFinger(e.tfinger.fingerId);
        }
        break;
    default:
        break;
    }
}

bool SdlPlatform::PollEvents()
{
    ++frame_;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    // Must follow the loop, so that the events just queued are there when the input frame begins.
    Input::State().BeginFrame();
    return !quitRequested_;
}

void SdlPlatform::Present(const DrawList& list)
{
    if (!gate_.ShouldPresent(list))
        return;
    renderer_->Render(list);
    SDL_RenderPresent(sdlRenderer_);
}

void SdlPlatform::WaitForNextFrame()
{
    if (paused_)
    {
        SDL_Delay(kPausedFrameMs);
        // Clearing the deadline makes the first frame after a pause start its pacing afresh.
        nextFrameTicks_ = 0;
        return;
    }
    // Vsync no longer paces a frame that is not presented, so the loop always keeps a rate.
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(fps);
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a stall, pace from now instead of rushing to catch up.
    if (nextFrameTicks_ == 0 || nextFrameTicks_ + period < now)
        nextFrameTicks_ = now;
    // The deadline advances by whole periods from the previous one, so small delays do not add up.
    // At 60 frames and 1,000,000 ticks a second the period is 16,666 ticks, and a full wait is cut
    // to 16 ms.
    nextFrameTicks_ += period;
    if (nextFrameTicks_ > now)
        SDL_Delay(static_cast<Uint32>((nextFrameTicks_ - now) * 1000 / frequency));
}
