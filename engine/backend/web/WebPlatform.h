#pragma once
// The platform in a browser page: SDL's window on the page's canvas, which the page's style
// sizes (SDL draws it in device pixels and relays it out on resize and rotation), SDL's touch,
// mouse and keyboard events, frames paced by the browser's animation frames instead of a
// sleeping loop, and the page being hidden as the app's pause. A hidden page gets no frames,
// so the pause is raised inside the browser's event, at once. Files the player picks in the
// browser's chooser or drops on the canvas reach the game as dropped files.
#include "engine/backend/sdl/SdlPlatform.h"

struct EmscriptenVisibilityChangeEvent;

class WebPlatform final : public SdlPlatform
{
public:
    // Throws std::runtime_error when the canvas cannot be drawn on.
    explicit WebPlatform(SdlOptions options);
    ~WebPlatform() override;

    std::string PlatformName() const override { return "web"; }
    // A page on a touch screen (a phone's or a tablet's browser) plays as a phone does.
    bool IsMobile() const override { return touchScreen_; }
    // The browser paces frames itself.
    void SetTargetFrameRate(int) override {}
    // Hands control back to the browser until its next animation frame.
    void WaitForNextFrame() override;
    // Takes the files the player handed the page since the last frame, then SDL's events.
    bool PollEvents() override;
    bool CanPickFileForPlayer() const override { return true; }
    // The browser's file chooser.
    bool PickFileForPlayer(const std::string& accept) override;
    // A browser download; answers the file's name, which the browser keeps in its downloads.
    std::string SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                  std::string& error) override;

private:
    static int OnVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event, void* self);

    // Read once at start: the browser's touch points, or a coarse pointer as its main one.
    bool touchScreen_ = false;
};
