#pragma once

#include <memory>

namespace platform {

class Animator;

/// Behaviour attached to a state of an animator controller. The controller keeps one prototype
/// per attachment; every animator works on its own copy, so a behaviour may keep per-animator
/// state in its fields.
class AnimationStateBehaviour {
public:
    virtual ~AnimationStateBehaviour() = default;

    /// The state was entered.
    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// Every animator update while the state plays (after its time advanced).
    virtual void OnStateUpdate(Animator& /*animator*/) {}
    /// The state is being left.
    virtual void OnStateExit(Animator& /*animator*/) {}

    /// A fresh copy for one animator.
    virtual std::unique_ptr<AnimationStateBehaviour> Clone() const = 0;
};

/// Implements Clone by copying the derived class: `class Foo : public
/// StateBehaviour<Foo> { ... };`.
template <class Derived>
class StateBehaviour : public AnimationStateBehaviour {
public:
    std::unique_ptr<AnimationStateBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
