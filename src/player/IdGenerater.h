#pragma once
// Ids of pending waits: application id, UTC second and a 16-bit counter packed in 64 bits.
#include <cstdint>

class IdGenerater
{
public:
    static constexpr int64_t AppId = 0;

    // (app id << 48) + (UTC seconds << 16) + counter; the counter steps before each use and
    // wraps at 65,536.
    static int64_t GenerateId();
    static int64_t GenerateId(int64_t utcSeconds);

private:
    static inline uint16_t value_ = 0;
};
