#pragma once
// One effect asked for in the current frame.
#include "engine/core/Math.h"

#include <memory>
#include <string>

class AudioClip;

enum class PlayMode
{
    Immediate = 0,
    Update = 1,
    LateUpdate = 2,
};

struct SoundPlayInfo
{
    std::string soundName;
    std::shared_ptr<const AudioClip> clip;
    bool is3D = false;
    Vec3 position;
    float volume = 1;
    PlayMode playMode = PlayMode::Immediate;
};
