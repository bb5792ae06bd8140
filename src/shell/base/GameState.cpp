#include "shell/base/GameState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/base/GameResponse.h"

namespace
{
const char* StateName(GState state)
{
    switch (state)
    {
    case GState::Loading:
        return "Loading";
    case GState::MapUI:
        return "MapUI";
    case GState::Map:
        return "Map";
    case GState::Game:
        return "Game";
    case GState::Tutorial:
        return "Tutorial";
    }
    return "?";
}
} // namespace

void GameState::SetState(GState state)
{
    gstate = state;
    // The frame shows when a screen took over, next to the boot's own step lines.
    Engine* engine = Engine::CurrentOrNull();
    Log::Info("state {0} at frame {1}", StateName(state), engine ? engine->GetTime().frameCount : 0);
    GameResponse::OnJumpScene.Invoke(state);
}
