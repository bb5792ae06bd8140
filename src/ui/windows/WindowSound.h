#pragma once
// The windows' music and sound effects, through the level manager, which plays them only while
// the player's switches allow; nothing sounds before the level manager exists.
#include <string>

class WindowSound
{
public:
    static void PlaySound(const std::string& name);
    static void PlayMiusc(const std::string& name);
    static void StopMiusc();
};
