#pragma once

#include "platform/core/component.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

/// Records how the current level ended and turns the end of a level into a request for what
/// comes next. The outcome lives in `gameState` (true after a win), which is written before any
/// signal is raised, so every listener already sees the new value.
class BaseGameManager : public platform::Component {
public:
    // Designer-set references. The four outcome signals may be left unassigned (then they are
    // skipped); `gameState` and the two request signals are required.
    Signal* OnGameplayStart = nullptr;
    Signal* OnLevelWin = nullptr;
    Signal* OnLevelFail = nullptr;
    Signal* OnLevelRetry = nullptr;
    Signal* RequestNextLevel = nullptr;
    Signal* RequestReloadLevel = nullptr;
    SharedBool* gameState = nullptr;

    /// A freshly loaded level starts: gameState <- false, then OnGameplayStart.
    virtual void StartGameplay();
    /// gameState <- true, then OnLevelWin.
    virtual void LevelWin();
    /// gameState <- false, then OnLevelFail.
    virtual void LevelFail();
    /// Raises OnLevelRetry; gameState is left as it is.
    virtual void LevelRetry();

protected:
    BaseGameManager() = default;

    void WriteGameState(bool won);
    static void RaiseIfAssigned(Signal* signal);
};
