/*
 * Holds back a frame whose signature equals that of the last one let through.
 */
#include "engine/render/PresentGate.h"

bool PresentGate::ShouldPresent(const DrawList& list)
{
    const std::uint64_t signature = list.Signature();
    if (shown_ == signature)
    {
        ++skipped_;
        return false;
    }
    shown_ = signature;
    ++presented_;
    return true;
}
