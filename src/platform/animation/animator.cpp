#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace platform {

namespace {
const std::string kNoState;
}

void Animator::OnCreate() {
    if (controller) Rebind();
}

void Animator::OnUpdate() {
    Advance(GetWorld().GetTime().deltaTime);
    TrySleep();
}

void Animator::OnEnable() {
    if (asleep_ && sleepHeld_) {
        sleepHeld_ = false;
        sleptAt_ = GetWorld().GetTime().time;
    }
}

void Animator::OnDisable() {
    // A disabled animator does not advance: a sleeping one keeps the time it has now. It stays
    // out of the update list (putting it back would make clearing a track quadratic).
    if (asleep_ && !sleepHeld_) {
        normalizedTime_ = CaughtUpTime(GetWorld().GetTime().time);
        sleepHeld_ = true;
    }
}

void Animator::TrySleep() {
    if (callDepth_ != 0 || !bound_ || current_ < 0 || mayTransition_ || !retired_.empty()) return;
    const auto state = static_cast<std::size_t>(current_);
    if (timedExit_[state] || !behaviours_[state].empty()) return;
    asleep_ = true;
    sleptAt_ = GetWorld().GetTime().time;
    GetScene().SleepUpdates(*this);
}

float Animator::CaughtUpTime(double now) const {
    if (sleepHeld_) return normalizedTime_;
    const AnimatorState& state = bound_->states[static_cast<std::size_t>(current_)];
    const float length = state.length > 0.0f ? state.length : 1.0f;
    const float elapsed = static_cast<float>(now - sleptAt_);
    float time = normalizedTime_ + elapsed * speed * state.speed / length;
    if (!state.loop) time = std::min(time, 1.0f);
    return time;
}

void Animator::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    if (sleepHeld_) {
        sleepHeld_ = false;
        GetScene().WakeUpdates(*this);
        return;
    }
    // Caught up to the frame before this one: this frame's advance is still to come (unless
    // the update phase has already passed its place, which only the drawing would notice).
    const Time& time = GetWorld().GetTime();
    normalizedTime_ = CaughtUpTime(time.time - time.deltaTime);
    GetScene().WakeUpdates(*this);
}

float Animator::NormalizedTime() const {
    return asleep_ ? CaughtUpTime(GetWorld().GetTime().time) : normalizedTime_;
}

void Animator::EnsureBound() {
    if (bound_ != controller) Rebind();
}

Animator::Parameter* Animator::FindParameter(const std::string& name) {
    for (Parameter& parameter : parameters_)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    return const_cast<Animator*>(this)->FindParameter(name);
}

Animator::Parameter& Animator::ParameterFor(const std::string& name, AnimatorParameterType type) {
    if (Parameter* found = FindParameter(name)) return *found;
    parameters_.push_back({name, type, 0.0f});
    if (unresolvedTriggers_) ResolveTransitions();
    return parameters_.back();
}

void Animator::ResolveTransitions() {
    transitions_.clear();
    stateNameIds_.clear();
    timedExit_.clear();
    unresolvedTriggers_ = false;
    mayTransition_ = true;
    if (!bound_) return;
    for (const AnimatorState& state : bound_->states)
        stateNameIds_.push_back(bound_->FindState(state.name));
    timedExit_.assign(bound_->states.size(), 0);
    for (const AnimatorTransition& transition : bound_->transitions) {
        BoundTransition resolved{-1, bound_->FindState(transition.to), -1, transition.exitTime};
        if (!transition.from.empty()) {
            const int from = bound_->FindState(transition.from);
            resolved.from = from >= 0 ? from : -2;
        }
        if (!transition.trigger.empty()) {
            resolved.trigger = -2;
            for (std::size_t i = 0; i < parameters_.size(); ++i)
                if (parameters_[i].name == transition.trigger) {
                    resolved.trigger = static_cast<int>(i);
                    break;
                }
            if (resolved.trigger == -2) unresolvedTriggers_ = true;
        }
        transitions_.push_back(resolved);
        if (resolved.exitTime >= 0.0f)
            for (std::size_t state = 0; state < timedExit_.size(); ++state)
                if (resolved.from == -1 || resolved.from == stateNameIds_[state])
                    timedExit_[state] = 1;
    }
}

void Animator::SetTrigger(const std::string& name) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    ParameterFor(name, AnimatorParameterType::Trigger).value = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    if (Parameter* parameter = FindParameter(name)) parameter->value = 0.0f;
}

bool Animator::GetTrigger(const std::string& name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter && parameter->value != 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    ParameterFor(name, AnimatorParameterType::Int).value = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter ? static_cast<int>(std::lround(parameter->value)) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    ParameterFor(name, AnimatorParameterType::Float).value = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter ? parameter->value : 0.0f;
}

const std::string& Animator::CurrentStateName() const {
    return bound_ && current_ >= 0 ? bound_->states[current_].name : kNoState;
}

float Animator::StateTime() const {
    if (!bound_ || current_ < 0) return 0.0f;
    const AnimatorState& state = bound_->states[current_];
    const float normalized = NormalizedTime();
    const float plays =
        state.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0f);
    return plays * state.length;
}

void Animator::Rebind() {
    Wake();
    if (current_ >= 0) Exit();
    if (RestartBound()) return;
    // Behaviours may be running (a behaviour can ask for a rebind): keep the old copies alive
    // until the next advance.
    for (auto& perState : behaviours_)
        for (auto& behaviour : perState) retired_.push_back(std::move(behaviour));
    behaviours_.clear();
    ++rebinds_;
    parameters_.clear();
    current_ = -1;
    normalizedTime_ = 0.0f;
    bound_ = controller;
    if (!bound_) {
        ResolveTransitions();
        return;
    }
    for (const AnimatorParameter& parameter : bound_->parameters)
        parameters_.push_back({parameter.name, parameter.type, parameter.defaultValue});
    ResolveTransitions();
    behaviours_.resize(bound_->states.size());
    for (std::size_t i = 0; i < bound_->states.size(); ++i)
        for (const auto& prototype : bound_->states[i].behaviours)
            if (prototype) behaviours_[i].push_back(prototype->Clone());
    const int entry = bound_->EntryStateIndex();
    if (entry >= 0) Enter(entry);
}

bool Animator::RestartBound() {
    // The same controller, only its declared parameters and no behaviours: what a full rebind
    // would rebuild is already there (a reused item's animator), so only the values go back to
    // their defaults. Nothing is allocated.
    if (!bound_ || bound_ != controller || unresolvedTriggers_ ||
        parameters_.size() != bound_->parameters.size() || !retired_.empty())
        return false;
    for (const auto& perState : behaviours_)
        if (!perState.empty()) return false;
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        parameters_[i].value = bound_->parameters[i].defaultValue;
    ++rebinds_;
    current_ = -1;
    normalizedTime_ = 0.0f;
    const int entry = bound_->EntryStateIndex();
    if (entry >= 0) Enter(entry);
    return true;
}

bool Animator::Play(const std::string& stateName) {
    Wake();
    EnsureBound();
    if (!bound_) return false;
    const int index = bound_->FindState(stateName);
    if (index < 0) return false;
    Exit();
    Enter(index);
    return true;
}

void Animator::Enter(int stateIndex) {
    current_ = stateIndex;
    mayTransition_ = true;
    normalizedTime_ = 0.0f;
    CallBehaviours(&AnimationStateBehaviour::OnStateEnter);
}

void Animator::Exit() {
    if (current_ < 0) return;
    CallBehaviours(&AnimationStateBehaviour::OnStateExit);
}

void Animator::CallBehaviours(void (AnimationStateBehaviour::*moment)(Animator&)) {
    if (current_ < 0 || static_cast<std::size_t>(current_) >= behaviours_.size()) return;
    const int state = current_;
    const std::uint32_t rebinds = rebinds_;
    ++callDepth_;
    for (std::size_t i = 0; i < behaviours_[state].size(); ++i) {
        (behaviours_[state][i].get()->*moment)(*this);
        // A behaviour switched state or rebound: the rest belong to a state no longer playing.
        if (current_ != state || rebinds_ != rebinds) break;
    }
    --callDepth_;
}

bool Animator::TryTransitions() {
    const int currentName = stateNameIds_[static_cast<std::size_t>(current_)];
    for (const BoundTransition& transition : transitions_) {
        if (transition.from != -1 && transition.from != currentName) continue;
        const bool hasTrigger = transition.trigger != -1;
        const bool hasExitTime = transition.exitTime >= 0.0f;
        if (!hasTrigger && !hasExitTime) continue;
        // A trigger nobody has declared or set yet is not set.
        if (hasTrigger && (transition.trigger < 0 ||
                           parameters_[static_cast<std::size_t>(transition.trigger)].value == 0.0f))
            continue;
        if (hasExitTime && normalizedTime_ < transition.exitTime) continue;
        if (transition.to < 0) continue;
        if (hasTrigger) parameters_[static_cast<std::size_t>(transition.trigger)].value = 0.0f;
        const int target = transition.to;  // an exit behaviour may rebind
        Exit();
        Enter(target);
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    Wake();
    if (callDepth_ == 0) retired_.clear();
    EnsureBound();
    if (!bound_ || current_ < 0) return;
    // One transition per advance, as a blend would take at least a frame. Nothing written
    // since the last try found none: none applies now either, unless by time.
    if (mayTransition_ || timedExit_[static_cast<std::size_t>(current_)]) {
        mayTransition_ = false;
        TryTransitions();
    }
    if (current_ < 0) return;
    const AnimatorState& state = bound_->states[current_];
    const float length = state.length > 0.0f ? state.length : 1.0f;
    normalizedTime_ += deltaTime * speed * state.speed / length;
    if (!state.loop) normalizedTime_ = std::min(normalizedTime_, 1.0f);
    CallBehaviours(&AnimationStateBehaviour::OnStateUpdate);
}

}  // namespace platform
