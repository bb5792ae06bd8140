#pragma once
// Where the level manager sends music and sound effects once the player's switches allow them.
// The sound manager implements it; without one nothing plays.
#include <string>

class ISoundOutput
{
public:
    virtual ~ISoundOutput() = default;
    virtual void PlayMusic(const std::string& name, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void PlayEffect(const std::string& name, float volume) = 0;
};
