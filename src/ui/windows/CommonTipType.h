#pragma once
// The panels of the common tip window; distinct bits, so a tip panel is shown when the
// requested type contains its own.
#include <cstdint>

enum class CommonTipType : int32_t
{
    None = 0,
    FreeBucket = 16,
    NoVideo = 64,
};
