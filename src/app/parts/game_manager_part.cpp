/*
 * Puts the game manager and the end panel behaviour on one object and connects them to the signals
 * they are given. Nothing is raised or decided here.
 */
#include "app/parts/game_manager_part.h"

#include "game_flow/end_panel_behaviour.h"
#include "game_flow/game_manager.h"
#include "platform/core/scene.h"

namespace app {

GameManagerHandles BuildGameManager(platform::Scene& scene, const GameManagerDef& def) {
    platform::SceneObject& manager = scene.CreateObject("GameManager");
    auto& gameManager = manager.AddComponent<GameManager>();
    gameManager.OnGameplayStart = def.onGameplayStart;
    gameManager.OnLevelWin = def.onLevelWin;
    gameManager.OnLevelFail = def.onLevelFail;
    gameManager.OnLevelRetry = def.onLevelRetry;
    gameManager.RequestNextLevel = def.requestNextLevel;
    gameManager.RequestReloadLevel = def.requestReloadLevel;
    gameManager.gameState = def.gameState;
    // Both components get the same gameState, so they see one value; giving them separate
    // variables would let the manager and the end panel disagree.
    auto& endPanel = manager.AddComponent<EndPanelBehaviour>();
    endPanel.gameState = def.gameState;
    endPanel.delayToShowEndPanel = def.delayToShowEndPanel;
    endPanel.OnActivateWinScreen = def.onActivateWinScreen;
    endPanel.OnActivateLoseScreen = def.onActivateLoseScreen;
    return {gameManager, endPanel};
}

}  // namespace app
