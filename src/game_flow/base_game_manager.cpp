#include "game_flow/base_game_manager.h"

void BaseGameManager::StartGameplay() {
    WriteGameState(false);
    RaiseIfAssigned(OnGameplayStart);
}

void BaseGameManager::LevelWin() {
    WriteGameState(true);
    RaiseIfAssigned(OnLevelWin);
}

void BaseGameManager::LevelFail() {
    WriteGameState(false);
    RaiseIfAssigned(OnLevelFail);
}

void BaseGameManager::LevelRetry() {
    RaiseIfAssigned(OnLevelRetry);
}

void BaseGameManager::WriteGameState(bool won) {
    // A scene without the flag is a wiring error; skipping the write keeps the game running.
    if (gameState) gameState->SetValue(won);
}

void BaseGameManager::RaiseIfAssigned(Signal* signal) {
    if (signal) signal->Raise();
}
