#pragma once

#include "game_flow/base_game_manager.h"

/// The game's state manager: starts gameplay when the loader has put a level in place, and
/// asks for the next level or a reload when the result panel is closed.
class GameManager : public BaseGameManager {
public:
    /// Bound to the loader's onLevelLoaded; goes through the virtual StartGameplay.
    void OnLevelLoaded();
    /// Bound to the result panel's close control: RequestNextLevel after a win,
    /// RequestReloadLevel otherwise (also when no outcome was recorded yet).
    void OnHideEndGamePanel();
};
