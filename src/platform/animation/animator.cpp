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
    if (bindings_->timedExit[state] || (state < behaviours_.size() && !behaviours_[state].empty()))
        return;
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

int Animator::ParameterIndex(const std::string& name) const {
    const int declared = bound_ ? bound_->FindParameter(name) : -1;
    if (declared >= 0) return declared;
    for (std::size_t i = 0; i < extras_.size(); ++i)
        if (extras_[i].name == name) return static_cast<int>(values_.size() + i);
    return -1;
}

float& Animator::ValueAt(int index) {
    const auto at = static_cast<std::size_t>(index);
    return at < values_.size() ? values_[at] : extras_[at - values_.size()].value;
}

float Animator::ValueAt(int index) const {
    return const_cast<Animator*>(this)->ValueAt(index);
}

float& Animator::ParameterFor(const std::string& name, AnimatorParameterType type) {
    if (const int found = ParameterIndex(name); found >= 0) return ValueAt(found);
    extras_.push_back({name, type, 0.0f});
    if (unresolvedTriggers_) ResolveTransitions();
    return extras_.back().value;
}

void Animator::ResolveTransitions() {
    mayTransition_ = true;
    unresolvedTriggers_ = false;
    if (!bound_) return;
    auto own = std::make_shared<AnimatorBindings>(*bound_->Bindings());
    for (std::size_t i = 0; i < own->transitions.size(); ++i) {
        if (own->transitions[i].trigger != -2) continue;
        const std::string& trigger = bound_->transitions[i].trigger;
        int resolved = -2;
        for (std::size_t extra = 0; extra < extras_.size(); ++extra)
            if (extras_[extra].name == trigger) {
                resolved = static_cast<int>(values_.size() + extra);
                break;
            }
        own->transitions[i].trigger = resolved;
        if (resolved == -2) unresolvedTriggers_ = true;
    }
    own->unresolvedTriggers = unresolvedTriggers_;
    bindings_ = std::move(own);
}

void Animator::SetTrigger(const std::string& name) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    ParameterFor(name, AnimatorParameterType::Trigger) = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    if (const int found = ParameterIndex(name); found >= 0) ValueAt(found) = 0.0f;
}

bool Animator::GetTrigger(const std::string& name) const {
    const int found = ParameterIndex(name);
    return found >= 0 && ValueAt(found) != 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    ParameterFor(name, AnimatorParameterType::Int) = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    const int found = ParameterIndex(name);
    return found >= 0 ? static_cast<int>(std::lround(ValueAt(found))) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    Wake();
    EnsureBound();
    mayTransition_ = true;
    ParameterFor(name, AnimatorParameterType::Float) = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int found = ParameterIndex(name);
    return found >= 0 ? ValueAt(found) : 0.0f;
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
    values_.clear();
    extras_.clear();
    current_ = -1;
    normalizedTime_ = 0.0f;
    mayTransition_ = true;
    bound_ = controller;
    if (!bound_) {
        bindings_.reset();
        unresolvedTriggers_ = false;
        return;
    }
    // The tables are the controller's, shared with its other animators; only the values and
    // the behaviours' copies are this animator's own.
    bindings_ = bound_->Bindings();
    unresolvedTriggers_ = bindings_->unresolvedTriggers;
    values_.reserve(bound_->parameters.size());
    for (const AnimatorParameter& parameter : bound_->parameters)
        values_.push_back(parameter.defaultValue);
    if (bindings_->hasBehaviours) {
        behaviours_.resize(bound_->states.size());
        for (std::size_t i = 0; i < bound_->states.size(); ++i)
            for (const auto& prototype : bound_->states[i].behaviours)
                if (prototype) behaviours_[i].push_back(prototype->Clone());
    }
    const int entry = bound_->EntryStateIndex();
    if (entry >= 0) Enter(entry);
}

bool Animator::RestartBound() {
    // The same controller, only its declared parameters and no behaviours: what a full rebind
    // would rebuild is already there (a reused item's animator), so only the values go back to
    // their defaults. Nothing is allocated.
    if (!bound_ || bound_ != controller || unresolvedTriggers_ || !extras_.empty() ||
        values_.size() != bound_->parameters.size() || !retired_.empty())
        return false;
    for (const auto& perState : behaviours_)
        if (!perState.empty()) return false;
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i] = bound_->parameters[i].defaultValue;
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
    // The tables stay alive through the loop even if an exit behaviour rebinds.
    const std::shared_ptr<const AnimatorBindings> bindings = bindings_;
    const int currentName = bindings->stateNameIds[static_cast<std::size_t>(current_)];
    for (const AnimatorBindings::Transition& transition : bindings->transitions) {
        if (transition.from != -1 && transition.from != currentName) continue;
        const bool hasTrigger = transition.trigger != -1;
        const bool hasExitTime = transition.exitTime >= 0.0f;
        if (!hasTrigger && !hasExitTime) continue;
        // A trigger nobody has declared or set yet is not set.
        if (hasTrigger && (transition.trigger < 0 || ValueAt(transition.trigger) == 0.0f)) continue;
        if (hasExitTime && normalizedTime_ < transition.exitTime) continue;
        if (transition.to < 0) continue;
        if (hasTrigger) ValueAt(transition.trigger) = 0.0f;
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
    if (mayTransition_ || bindings_->timedExit[static_cast<std::size_t>(current_)]) {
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
