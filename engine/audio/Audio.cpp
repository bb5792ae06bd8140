#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Application.h"

#include <utility>

namespace
{
std::unique_ptr<AudioDevice>& Installed()
{
    static std::unique_ptr<AudioDevice> device;
    return device;
}

// Sound stops while the app is in the background, as players expect on a phone.
void FollowApplicationPause(bool paused)
{
    if (AudioDevice* device = Audio::DeviceOrNull())
        device->SetPaused(paused);
}

std::unique_ptr<AudioDevice> Install(std::unique_ptr<AudioDevice> device)
{
    std::unique_ptr<AudioDevice> previous = std::exchange(Installed(), std::move(device));
    // Removing first keeps exactly one subscription however often a device is installed.
    Application::OnApplicationPause().Remove(&FollowApplicationPause);
    Application::OnApplicationPause().Add(&FollowApplicationPause);
    return previous;
}
} // namespace

std::unique_ptr<AudioDevice> Audio::SetDevice(std::unique_ptr<AudioDevice> device)
{
    return Install(std::move(device));
}

AudioDevice& Audio::Device()
{
    if (!Installed())
        Install(std::make_unique<SilentAudioDevice>());
    return *Installed();
}

AudioDevice* Audio::DeviceOrNull()
{
    return Installed().get();
}
