#pragma once

#include "platform/core/object.h"

class ConstFloat;
class EndPanelBehaviour;
class GameManager;
class SharedBool;
class Signal;
namespace platform {
class Scene;
}

namespace app {

/// The game manager, which turns the road's moments into outcomes and requests, and the end
/// panel behaviour beside it, which shows the result after a delay.
struct GameManagerDef {
    SharedBool* gameState = nullptr;
    ConstFloat* delayToShowEndPanel = nullptr;
    Signal* onGameplayStart = nullptr;
    Signal* onLevelWin = nullptr;
    Signal* onLevelFail = nullptr;
    Signal* onLevelRetry = nullptr;
    Signal* requestNextLevel = nullptr;
    Signal* requestReloadLevel = nullptr;
    Signal* onActivateWinScreen = nullptr;
    Signal* onActivateLoseScreen = nullptr;
};

struct GameManagerHandles {
    platform::Ref<GameManager> gameManager;
    platform::Ref<EndPanelBehaviour> endPanel;
};

/// "GameManager".
GameManagerHandles BuildGameManager(platform::Scene& scene, const GameManagerDef& def);

}  // namespace app
