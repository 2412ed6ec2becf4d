#pragma once

#include <string>

#include "platform/animation/animation_state_behaviour.h"

/// On entering its state, sets an animator parameter to a random value, so that a random
/// variant of the animation plays.
class StateMachineRandomizeStateBhv
    : public platform::StateBehaviour<StateMachineRandomizeStateBhv> {
public:
    int Min = 0;
    int Max = 0;
    std::string parameterName;
    /// Set a float (for a blend tree): r / (Max - Min) for r drawn in [0, Max]. Otherwise an
    /// integer drawn in [Min, Max].
    bool useBlendTree = false;

    void OnStateEnter(platform::Animator& animator) override { RandomizeAnimation(animator); }

private:
    void RandomizeAnimation(platform::Animator& animator) const;
};
