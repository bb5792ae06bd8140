#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioDevice.h"

namespace
{
std::unique_ptr<AudioDevice>& Installed()
{
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

void Audio::SetDevice(std::unique_ptr<AudioDevice> device)
{
    Installed().reset();
    Installed() = std::move(device);
}

AudioDevice& Audio::Device()
{
    if (!Installed())
        Installed() = std::make_unique<SilentAudioDevice>();
    return *Installed();
}

AudioDevice* Audio::DeviceOrNull()
{
    return Installed().get();
}
