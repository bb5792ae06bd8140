#pragma once
// Holder of the global state. Writing `gstate` directly raises nothing; SetState always raises
// OnJumpScene, also when the state does not change.
#include "shell/base/GState.h"

class GameState
{
public:
    static inline GState gstate = GState::Loading;

    static void SetState(GState state);
    static bool IsLoading() { return gstate == GState::Loading; }
    static bool IsMap() { return gstate == GState::Map; }
    static bool IsGame() { return gstate == GState::Game; }
    static bool IsTutorial() { return gstate == GState::Tutorial; }
};
