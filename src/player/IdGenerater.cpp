/*
 * Packs seconds above a shared 16-bit counter, so ids within one second differ until it wraps.
 */
#include "player/IdGenerater.h"

#include "engine/core/Engine.h"

int64_t IdGenerater::GenerateId()
{
    return GenerateId(Engine::Current().GetClock().UtcSeconds());
}

int64_t IdGenerater::GenerateId(int64_t utcSeconds)
{
    ++value_;
    return (AppId << 48) + (utcSeconds << 16) + value_;
}
