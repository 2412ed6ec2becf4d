#pragma once

#include "platform/core/component.h"

/// Stops and restarts game time for the pause menu: fades, tweens, game-time waits and the
/// door hold still while paused; real-time waits go on.
class PauseBehaviour : public platform::Component {
public:
    /// Time scale 0 when `isPaused`, else 1.
    void SetPauseState(bool isPaused);
};
