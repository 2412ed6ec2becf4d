#pragma once

#include "platform/core/component.h"
#include "shared/signal.h"

/// The pause menu's restart button: asks the game flow to reload the level.
class UIPauseMenuReload : public platform::Component {
public:
    /// Designer-set: the level reload request.
    Signal* reload = nullptr;

    /// Bound to the restart button's click; raises `reload`.
    void Reload();
};
