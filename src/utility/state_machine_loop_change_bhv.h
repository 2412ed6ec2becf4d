#pragma once

#include <string>

#include "platform/animation/animation_state_behaviour.h"

namespace Varnock {

/// Once its state has played through once, fires a trigger on every update of the state.
class StateMachineLoopChangeBhv : public platform::StateBehaviour<StateMachineLoopChangeBhv> {
public:
    /// The trigger parameter to fire.
    std::string stateAfterLoop;

    void OnStateUpdate(platform::Animator& animator) override;
    void OnStateExit(platform::Animator& animator) override;

private:
    /// Times the trigger was fired since the state was entered.
    int currentLoopIndex = 0;
};

}  // namespace Varnock
