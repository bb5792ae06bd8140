#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Application.h"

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

void Install(std::unique_ptr<AudioDevice> device)
{
    Installed().reset();
    Installed() = std::move(device);
    // Removing first keeps exactly one subscription however often a device is installed.
    Application::OnApplicationPause().Remove(&FollowApplicationPause);
    Application::OnApplicationPause().Add(&FollowApplicationPause);
}
} // namespace

void Audio::SetDevice(std::unique_ptr<AudioDevice> device)
{
    Install(std::move(device));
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
