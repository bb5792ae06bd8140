#pragma once
// The two per-frame hooks the boot runs for the managers it starts (GameStart::Update). They sit
// below the boot, so that those managers subscribe without depending on it.
#include "engine/core/Event.h"

struct FrameInput
{
    // Never destroyed: process-wide managers leave these hooks in their destructors at exit, and
    // the language fixes no order between those destructors and the hooks' own.
    // Run in frames with pointer activity that is not over the user interface.
    static inline Event<>& OnInputUpate = *new Event<>();
    // Run every frame.
    static inline Event<>& OnTutorialUpdate = *new Event<>();
};
