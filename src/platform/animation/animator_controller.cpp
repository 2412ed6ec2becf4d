/*
 * Builds a controller's lists of states, transitions and parameters by name, then resolves those
 * names to indices once for playback. Transitions may name states that are added later, because
 * state names are looked up only when Bindings() first runs. That call keeps its tables in the
 * controller, so anything added afterwards does not reach them. Lookups are linear and return the
 * first match, or -1.
 */
#include "platform/animation/animator_controller.h"

namespace platform {

// The reference points into `states`, so finish with it before the next AddState, which may move
// the elements.
AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop) {
    AnimatorState& state = states.emplace_back();
    state.name = std::move(stateName);
    state.length = length;
    state.loop = loop;
    return state;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::string trigger) {
    // Takes its own copy of the name, so it has to run before `trigger` is moved away below.
    AddTrigger(trigger);
    transitions.push_back({std::move(from), std::move(to), std::move(trigger), -1.0f});
    return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string to, std::string trigger) {
    return AddTransition({}, std::move(to), std::move(trigger));
}

AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to,
                                                          float exitTime) {
    transitions.push_back({std::move(from), std::move(to), {}, exitTime});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameterName) {
    if (FindParameter(parameterName) < 0)
        parameters.push_back({std::move(parameterName), AnimatorParameterType::Trigger, 0.0f});
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string parameterName, int defaultValue) {
    // The first declaration of a name wins: after AddFloat("x", 1.0f), AddInteger("x", 3) leaves a
    // Float with default 1.
    if (FindParameter(parameterName) < 0)
        parameters.push_back({std::move(parameterName), AnimatorParameterType::Int,
                              static_cast<float>(defaultValue)});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string parameterName, float defaultValue) {
    if (FindParameter(parameterName) < 0)
        parameters.push_back(
            {std::move(parameterName), AnimatorParameterType::Float, defaultValue});
    return *this;
}

int AnimatorController::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::EntryStateIndex() const {
    if (states.empty()) return -1;
    if (entryState.empty()) return 0;
    const int named = FindState(entryState);
    // An `entryState` that matches no state falls back to the first one.
    return named >= 0 ? named : 0;
}

const std::shared_ptr<const AnimatorBindings>& AnimatorController::Bindings() const {
    if (cache_.bindings) return cache_.bindings;
    auto made = std::make_shared<AnimatorBindings>();
    made->stateNameIds.reserve(states.size());
    for (const AnimatorState& state : states) {
        // States named A, B, A give 0, 1, 0, so a transition from A can match both states of that
        // name.
        made->stateNameIds.push_back(FindState(state.name));
        if (!state.behaviours.empty()) made->hasBehaviours = true;
    }
    made->timedExit.assign(states.size(), 0);
    made->transitions.reserve(transitions.size());
    for (const AnimatorTransition& transition : transitions) {
        AnimatorBindings::Transition resolved{-1, FindState(transition.to), -1,
                                              transition.exitTime};
        if (!transition.from.empty()) {
            const int from = FindState(transition.from);
            // -2 keeps an unknown source apart from -1, which would let the transition leave any
            // state.
            resolved.from = from >= 0 ? from : -2;
        }
        if (!transition.trigger.empty()) {
            const int trigger = FindParameter(transition.trigger);
            resolved.trigger = trigger >= 0 ? trigger : -2;
            if (trigger < 0) made->unresolvedTriggers = true;
        }
        made->transitions.push_back(resolved);
        // With name ids 0, 1, 0, a timed transition from A flags states 0 and 2, one from any
        // state flags all three, and an unknown source flags none.
        if (resolved.exitTime >= 0.0f)
            for (std::size_t state = 0; state < made->timedExit.size(); ++state)
                if (resolved.from == -1 || resolved.from == made->stateNameIds[state])
                    made->timedExit[state] = 1;
    }
    cache_.bindings = std::move(made);
    return cache_.bindings;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
