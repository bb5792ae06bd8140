/*
 * Forwards sound and music calls to the GameMgr instance; a call made while there is none is
 * dropped, not queued.
 */
#include "ui/windows/WindowSound.h"

#include "painting/GameMgr.h"

void WindowSound::PlaySound(const std::string& name)
{
    if (GameMgr::Instance)
        GameMgr::Instance->PlaySound(name);
}

void WindowSound::PlayMiusc(const std::string& name)
{
    if (GameMgr::Instance)
        GameMgr::Instance->PlayMiusc(name);
}

void WindowSound::StopMiusc()
{
    if (GameMgr::Instance)
        GameMgr::Instance->StopMiusc();
}
