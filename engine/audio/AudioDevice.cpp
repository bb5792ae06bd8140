/*
 * Numbers voices from 1 with one counter for all devices, leaving 0 to kNoVoice.
 */
#include "engine/audio/AudioDevice.h"

AudioVoice AudioDevice::NewVoice()
{
    static AudioVoice next = kNoVoice;
    return ++next;
}
