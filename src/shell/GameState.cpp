/*
 * Stores the new state first, so OnJumpScene listeners already see it.
 */
#include "shell/GameState.h"

#include "shell/GameResponse.h"

void GameState::SetState(GState state)
{
    gstate = state;
    GameResponse::OnJumpScene.Invoke(state);
}
