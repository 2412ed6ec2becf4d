/*
 * Chooses the request by the recorded outcome; a missing flag counts as not won.
 */
#include "game_flow/game_manager.h"

void GameManager::OnLevelLoaded() {
    StartGameplay();
}

void GameManager::OnHideEndGamePanel() {
    const bool won = gameState && gameState->Value();
    RaiseIfAssigned(won ? RequestNextLevel : RequestReloadLevel);
}
