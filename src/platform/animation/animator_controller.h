#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_state_behaviour.h"

namespace platform {

/// A state of an animator controller: a named clip of `length` seconds that may loop.
struct AnimatorState {
    std::string name;
    /// Seconds of one play of the state's clip.
    float length = 1.0f;
    /// A looping state plays on; its normalised time keeps counting past 1.
    bool loop = true;
    /// Playback rate multiplier.
    float speed = 1.0f;
    /// Prototypes of the behaviours attached to the state (see AnimationStateBehaviour).
    std::vector<std::shared_ptr<const AnimationStateBehaviour>> behaviours;

    template <class T>
    AnimatorState& AddBehaviour(T prototype) {
        behaviours.push_back(std::make_shared<const T>(std::move(prototype)));
        return *this;
    }
};

/// A transition to `to`, from the state `from` or, when `from` is empty, from any state. It is
/// taken when its trigger is set (the trigger is then reset) and, if `exitTime` is not negative,
/// once the playing state's normalised time has reached `exitTime`. A transition with neither
/// a trigger nor an exit time is never taken.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    float exitTime = -1.0f;
};

enum class AnimatorParameterType { Trigger, Int, Float };

/// A parameter with its initial value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;
};

/// Shared animation content (`std::shared_ptr<const AnimatorController>`): states, transitions
/// and parameters. The first state added is the entry state unless `entryState` names another.
/// Transitions are checked in the order added, from-any-state ones and others alike.
class AnimatorController {
public:
    std::string name;
    std::string entryState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;

    AnimatorState& AddState(std::string stateName, float length = 1.0f, bool loop = true);
    /// A transition from `from` to `to` on `trigger`; declares the trigger if needed.
    AnimatorController& AddTransition(std::string from, std::string to, std::string trigger);
    /// A transition from any state to `to` on `trigger`; declares the trigger if needed.
    AnimatorController& AddAnyStateTransition(std::string to, std::string trigger);
    /// A transition taken when `from` has played `exitTime` (normalised) without a trigger.
    AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime);
    AnimatorController& AddTrigger(std::string parameterName);
    AnimatorController& AddInteger(std::string parameterName, int defaultValue = 0);
    AnimatorController& AddFloat(std::string parameterName, float defaultValue = 0.0f);

    /// Index of the state named `stateName`, or -1.
    int FindState(const std::string& stateName) const;
    /// Index of the entry state, or -1 when there are no states.
    int EntryStateIndex() const;
    /// Index of the parameter named `parameterName`, or -1.
    int FindParameter(const std::string& parameterName) const;
};

}  // namespace platform
