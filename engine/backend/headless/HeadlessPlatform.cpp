/*
 * Runs the loop on a frame counter instead of a window. PollEvents advances the counter, applies
 * the resize due at that number and queues the frame's scripted input; Present then rasterises
 * only if a screenshot is registered under the same number. WaitForNextFrame sleeps only when no
 * fixed time step is set. Input goes through the shared Input::State(), which the constructor
 * resets.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/input/Input.h"

#include <thread>

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options))
{
    if (!options_.inputFile.empty())
        script_ = InputScript::LoadFile(options_.inputFile);
    Input::State().Reset();
    Input::State().SetTouchSupported(options_.mobile || (script_ && script_->UsesTouches()));
}

bool HeadlessPlatform::OpenURL(const std::string& url)
{
    Log::Info("OpenURL {0}", url);
    openedUrls_.push_back(url);
    return true;
}

bool HeadlessPlatform::PollEvents()
{
    // With a limit of 3, three calls return true as frames 1 to 3 and the fourth returns false
    // without advancing.
    if (quitRequested_ || (options_.frameLimit > 0 && frame_ >= options_.frameLimit))
        return false;
    ++frame_;
    // The resize comes before the script is queued, because the script is given the height in
    // force for this frame.
    if (auto resize = resizes_.find(frame_); resize != resizes_.end())
        Resize(resize->second.first, resize->second.second);
    InputState& input = Input::State();
    if (script_)
        script_->QueueFrame(frame_, options_.height, input);
    input.BeginFrame();
    return true;
}

void HeadlessPlatform::AddScreenshot(std::int64_t frame, std::string path)
{
    screenshots_.emplace(frame, std::move(path));
}

void HeadlessPlatform::AddResize(std::int64_t frame, int width, int height)
{
    // A second resize for the same frame replaces the first, whereas screenshots of one frame add
    // up.
    resizes_[frame] = {width, height};
}

void HeadlessPlatform::Resize(int width, int height)
{
    if (width == options_.width && height == options_.height)
        return;
    options_.width = width;
    options_.height = height;
    Log::Info("screen resized to {0}x{1} at frame {2}", width, height, frame_);
    Application::OnScreenSizeChanged().Invoke(width, height);
}

void HeadlessPlatform::Present(const DrawList& list)
{
    auto [first, last] = screenshots_.equal_range(frame_);
    if (first == last)
        return;
    // One rendering serves all the paths of this frame, and a failed write does not keep the
    // others from being tried.
    renderer_.Render(list);
    ++rasterised_;
    for (auto it = first; it != last; ++it)
    {
        try
        {
            WritePngFile(renderer_.Target(), it->second);
            Log::Info("screenshot of frame {0} saved to {1}", frame_, it->second);
        }
        catch (const PngError& e)
        {
            screenshotFailed_ = true;
            Log::Error("screenshot of frame {0} failed: {1}", frame_, e.what());
        }
    }
}

void HeadlessPlatform::WaitForNextFrame()
{
    if (options_.fixedDeltaTime)
        return;
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 60;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    const auto now = std::chrono::steady_clock::now();
    // After a stall, pace from now instead of rushing to catch up.
    if (nextFrame_ < now - period)
        nextFrame_ = now;
    nextFrame_ += period;
    std::this_thread::sleep_until(nextFrame_);
}
