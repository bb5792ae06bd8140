#pragma once
// The platform without a window: a virtual screen, pointer and touch input from a script, and
// PNG screenshots of chosen frames rasterised in software. Only those frames are rasterised.
#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/render/SoftwareRenderer.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HeadlessOptions
{
    int width = 1080;
    int height = 1920;
    // Set: frames are deterministic and the loop never sleeps. Unset: paced in real time.
    std::optional<double> fixedDeltaTime;
    // Empty: no scripted input.
    std::string inputFile;
    std::string language = "en-US";
    // A phone's platform: IsMobile answers true, the screen takes touches, and the primary
    // pointer of the bots' presses is a finger.
    bool mobile = false;
    // PollEvents reports the end after this many frames; 0 runs until RequestQuit.
    std::int64_t frameLimit = 0;
};

class HeadlessPlatform final : public Platform
{
public:
    // Throws InputScriptError when the input file is missing or malformed.
    explicit HeadlessPlatform(HeadlessOptions options);

    std::string PlatformName() const override { return "headless"; }
    bool IsMobile() const override { return options_.mobile; }
    std::string SystemLanguage() const override { return options_.language; }
    // Nothing to open; the address is logged and kept.
    bool OpenURL(const std::string& url) override;
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int ScreenWidth() const override { return options_.width; }
    int ScreenHeight() const override { return options_.height; }

    bool PollEvents() override;
    void Present(const DrawList& list) override;
    void WaitForNextFrame() override;
    Renderer& GetRenderer() override { return renderer_; }
    std::int64_t FrameNumber() const override { return frame_; }

    // Saves frame `frame` (from 1) as a PNG at `path`; several paths per frame are allowed.
    void AddScreenshot(std::int64_t frame, std::string path);
    // From frame `frame` on the screen is `width` × `height`, as a resized window would be.
    void AddResize(std::int64_t frame, int width, int height);
    void RequestQuit() { quitRequested_ = true; }
    // Whether any screenshot could not be written (each failure is also logged).
    bool ScreenshotFailed() const { return screenshotFailed_; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // Frames rasterised so far.
    int RasterisedFrames() const { return rasterised_; }

private:
    void Resize(int width, int height);

    HeadlessOptions options_;
    std::optional<InputScript> script_;
    SoftwareRenderer renderer_;
    std::multimap<std::int64_t, std::string> screenshots_;
    std::map<std::int64_t, std::pair<int, int>> resizes_;
    std::vector<std::string> openedUrls_;
    std::int64_t frame_ = 0;
    int targetFrameRate_ = -1;
    int rasterised_ = 0;
    bool quitRequested_ = false;
    bool screenshotFailed_ = false;
    std::chrono::steady_clock::time_point nextFrame_{};
};
