#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"

namespace platform {

/// Plays an animator controller: tracks the current state and its normalised time, takes
/// transitions on triggers and calls the state behaviours. There is no skinning here; the
/// renderer poses a body from CurrentStateName() and StateTime().
///
/// Parameters that the controller does not declare are created on first set (a warning-free
/// convenience for code-built controllers); reading an unknown one gives 0.
class Animator : public Component {
public:
    /// The content to play. A change takes effect (a rebind) at the next update, parameter
    /// change or Play.
    std::shared_ptr<const AnimatorController> controller;
    /// Playback rate of the whole animator.
    float speed = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Sets a trigger; it stays set until a transition takes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    /// Name of the playing state; empty without a controller.
    const std::string& CurrentStateName() const;
    /// Plays of the current state so far: 0 on entry, 1 after one length; looping states keep
    /// counting past 1, others stop at 1.
    float NormalizedTime() const;
    /// Seconds of the current state's clip: looping states wrap, others stop at the length.
    float StateTime() const;

    /// Starts the controller afresh: parameters to defaults, entry state entered.
    void Rebind();
    /// Switches to `stateName` now (exit and enter behaviours run); false if there is no such
    /// state.
    bool Play(const std::string& stateName);
    /// Advances by `deltaTime` seconds: transitions, then time, then state updates. The
    /// component calls it every frame with the frame's game-time step.
    void Advance(float deltaTime);

private:
    // A parameter the controller does not declare, made by its first write.
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
    };

    void EnsureBound();
    // Rebind's quick form when nothing but the parameter values and the state need resetting;
    // false when a full rebind is needed.
    bool RestartBound();
    // Resolves the triggers declared since binding: the shared tables are copied for this
    // animator alone (only controllers that do not declare their triggers need it).
    void ResolveTransitions();
    // Index of the parameter named `name` (declared ones first, then those made here), or -1.
    int ParameterIndex(const std::string& name) const;
    float& ValueAt(int index);
    float ValueAt(int index) const;
    // An animator whose next frames can only advance its time (no trigger written, no timed
    // exit, no behaviours in its state) leaves the update phase; its time is worked out when
    // read, and the first write, Play or rebind wakes it with its time caught up.
    void TrySleep();
    void Wake();
    float CaughtUpTime(double now) const;
    float& ParameterFor(const std::string& name, AnimatorParameterType type);
    void Enter(int stateIndex);
    void Exit();
    bool TryTransitions();
    void CallBehaviours(void (AnimationStateBehaviour::*moment)(Animator&));

    std::shared_ptr<const AnimatorController> bound_;
    // The controller's tables, shared by all its animators (this one's own copy once it has
    // resolved a trigger the controller does not declare).
    std::shared_ptr<const AnimatorBindings> bindings_;
    // The values of the controller's parameters, in its order.
    std::vector<float> values_;
    // Parameters made by a write that the controller does not declare, after the declared ones.
    std::vector<Parameter> extras_;
    // Whether any transition waits for a trigger not declared yet.
    bool unresolvedTriggers_ = false;
    // Set by every parameter write and state change; while clear (and the state has no timed
    // exit) no transition can apply, so a frame only advances the time.
    bool mayTransition_ = true;
    bool asleep_ = false;
    // Asleep and disabled: its time stands still (a disabled animator does not advance).
    bool sleepHeld_ = false;
    // Game time (World time) of the last frame it advanced before it fell asleep.
    double sleptAt_ = 0.0;
    // Per-state copies of the controller's behaviour prototypes.
    std::vector<std::vector<std::unique_ptr<AnimationStateBehaviour>>> behaviours_;
    // Copies replaced by a rebind, released at the next advance.
    std::vector<std::unique_ptr<AnimationStateBehaviour>> retired_;
    std::uint32_t rebinds_ = 0;
    int callDepth_ = 0;
    int current_ = -1;
    float normalizedTime_ = 0.0f;
};

}  // namespace platform
