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

/// What every animator playing one controller shares, worked out once from it: the
/// transitions with their names resolved to indices, so a frame compares integers.
struct AnimatorBindings {
    struct Transition {
        // -1: from any state; -2: from a state the controller does not have (never taken).
        int from;
        int to;
        // Index of the controller's parameter; -1 without a trigger, -2 for a trigger the
        // controller does not declare (an animator that creates it resolves its own copy).
        int trigger;
        float exitTime;
    };
    std::vector<Transition> transitions;
    /// For each state, the index of the first state of its name (transitions name states).
    std::vector<int> stateNameIds;
    /// Whether a transition on exit time may leave each state: those are tried every frame.
    std::vector<char> timedExit;
    /// Whether any transition waits for a trigger the controller does not declare.
    bool unresolvedTriggers = false;
    /// Whether any state has behaviours (each animator then clones its own).
    bool hasBehaviours = false;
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

    /// The tables every animator of this controller reads, made at the first call and kept:
    /// the controller must not change once an animator plays it (it is shared content). A
    /// copy of the controller makes its own.
    const std::shared_ptr<const AnimatorBindings>& Bindings() const;

private:
    // Not copied with the controller: a copy may be changed before it is played.
    struct BindingsCache {
        BindingsCache() = default;
        BindingsCache(const BindingsCache&) {}
        BindingsCache& operator=(const BindingsCache&) {
            bindings.reset();
            return *this;
        }
        std::shared_ptr<const AnimatorBindings> bindings;
    };
    mutable BindingsCache cache_;
};

}  // namespace platform
