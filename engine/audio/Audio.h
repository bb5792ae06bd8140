#pragma once
// The audio output the program chose at start-up. Sources play through it; without one, a
// silent device stands in so that every code path still runs. The output is held while the
// application is paused (in the background).
#include "engine/audio/AudioDevice.h"

#include <memory>

class Audio
{
public:
    // Installs the output and hands back the one it replaced, which closes when dropped. Passing
    // nullptr takes the output away; do it before the platform shuts down.
    static std::unique_ptr<AudioDevice> SetDevice(std::unique_ptr<AudioDevice> device);
    // The installed output, or a silent device on the system clock when none was installed.
    static AudioDevice& Device();
    static AudioDevice* DeviceOrNull();
};
