#pragma once
// What the run loop drives each frame, whichever backend (window or headless) is in use:
//
//   Application::SetServices(&platform);
//   while (platform.PollEvents() && !engine.QuitRequested())
//   {
//       engine.Step();                                  // RenderSystem builds the draw list
//       platform.Present(renderSystem.GetDrawList());
//       platform.WaitForNextFrame();
//   }
#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <cstdint>

class Platform : public PlatformServices
{
public:
    // The size the user interface is laid out for; scalers map it onto the real screen.
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
    static Vec2 ReferenceResolution() { return {kReferenceWidth, kReferenceHeight}; }

    // Starts a frame: reads pending events into Input (engine/input) and raises the app's pause
    // events. False once the platform asks to quit (window closed, end of a scripted run).
    virtual bool PollEvents() = 0;
    // Shows the frame's finished draw list.
    virtual void Present(const DrawList& list) = 0;
    // Paces the loop to the target frame rate.
    virtual void WaitForNextFrame() = 0;
    virtual Renderer& GetRenderer() = 0;
    // Frames started so far; the first frame is 1.
    virtual std::int64_t FrameNumber() const = 0;
    // A desktop, windowed or headless, keeps the file in the player's pictures folder.
    std::string SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                  std::string& error) override;
};
