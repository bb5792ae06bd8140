#pragma once
// The platform in a window: a resizable portrait window drawn with SDL's renderer, mouse and
// touch mapped to Input, frame pacing by vsync and the target frame rate (60 when none is set),
// and the app's life cycle (close, minimise / restore, background / foreground on phones).
// A frame that shows the same picture as the last one presented is not drawn again.
#include "engine/platform/Platform.h"
#include "engine/render/PresentGate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
class SdlRenderer;

struct SdlOptions
{
    std::string title;
    int width = 540;
    int height = 960;
    bool vsync = true;
};

class SdlPlatform : public Platform
{
public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit SdlPlatform(SdlOptions options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::string PlatformName() const override;
    bool IsMobile() const override;
    std::string SystemLanguage() const override;
    bool OpenURL(const std::string& url) override;
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    // The drawable size in pixels (larger than the window on high-density screens).
    int ScreenWidth() const override { return pixelWidth_; }
    int ScreenHeight() const override { return pixelHeight_; }

    bool PollEvents() override;
    void Present(const DrawList& list) override;
    void WaitForNextFrame() override;
    Renderer& GetRenderer() override;
    std::int64_t FrameNumber() const override { return frame_; }

    void RequestQuit() { quitRequested_ = true; }
    // Frames drawn and presented, and frames skipped because they showed nothing new.
    const PresentGate& Presents() const { return gate_; }

protected:
    // Raises the app's pause or resume once per change.
    void SetPaused(bool paused);

private:
    void HandleEvent(const SDL_Event& event);
    // Reads the window's pixel size; true when it changed.
    bool UpdateSize();
    // Small reusable ids for SDL's finger ids, as phones hand them out.
    int FingerFor(std::int64_t sdlFinger, bool allocate);
    void ReleaseFinger(std::int64_t sdlFinger);

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    PresentGate gate_;
    std::vector<std::pair<std::int64_t, int>> fingers_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float pointScale_ = 1;
    int targetFrameRate_ = -1;
    std::int64_t frame_ = 0;
    std::uint64_t nextFrameTicks_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
};
