#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace platform {

class Rigidbody;

/// A body's value that wakes the body when written, so that the physics step visits only the
/// bodies that can move. Reads as the value itself.
template <class T>
class BodyValue {
public:
    BodyValue(Rigidbody& owner, T value) : owner_(&owner), value_(value) {}
    BodyValue(const BodyValue&) = delete;
    BodyValue& operator=(const BodyValue& other) { return *this = other.value_; }
    BodyValue& operator=(const T& value);
    operator const T&() const { return value_; }
    const T& Value() const { return value_; }

private:
    friend class PhysicsWorld;
    Rigidbody* owner_;
    T value_;
};

/// A body's velocity: a vector (so the vector functions take it) that wakes the body when
/// written through its assignments. Writing a single component (`velocity.x = 1`) does not.
class BodyVelocity : public glm::vec3 {
public:
    explicit BodyVelocity(Rigidbody& owner) : glm::vec3(0.0f), owner_(&owner) {}
    BodyVelocity(const BodyVelocity&) = delete;
    BodyVelocity& operator=(const BodyVelocity& other) {
        return *this = static_cast<const glm::vec3&>(other);
    }
    BodyVelocity& operator=(const glm::vec3& value);
    BodyVelocity& operator+=(const glm::vec3& value) { return *this = Value() + value; }
    BodyVelocity& operator-=(const glm::vec3& value) { return *this = Value() - value; }
    BodyVelocity& operator*=(float scale) { return *this = Value() * scale; }
    const glm::vec3& Value() const { return *this; }

private:
    friend class PhysicsWorld;
    Rigidbody* owner_;
};

/// Makes its object's colliders (and those of its descendants) take part in trigger events, and
/// moves the object by its velocity each physics step unless kinematic. A body at rest (not
/// kinematic, no gravity, no velocity) or a kinematic one sleeps: the step passes it by until
/// one of these values is written.
class Rigidbody : public Component {
public:
    /// World units per second.
    BodyVelocity velocity{*this};
    /// A kinematic body is moved only by the game; the physics step leaves it in place.
    BodyValue<bool> isKinematic{*this, false};
    /// Whether the world's gravity accelerates the body.
    BodyValue<bool> useGravity{*this, true};

    /// Puts the body back among those the step moves (its value writes do this).
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    bool registered_ = false;
    std::size_t index_ = 0;
    // In the physics world's list of bodies that may move, at awakeIndex_.
    bool awake_ = false;
    std::size_t awakeIndex_ = 0;
    // The next registered body on the same object.
    Rigidbody* nextOnObject_ = nullptr;
};

template <class T>
BodyValue<T>& BodyValue<T>::operator=(const T& value) {
    value_ = value;
    owner_->WakeUp();
    return *this;
}

inline BodyVelocity& BodyVelocity::operator=(const glm::vec3& value) {
    static_cast<glm::vec3&>(*this) = value;
    owner_->WakeUp();
    return *this;
}

}  // namespace platform

namespace glm {
/// The length of a body's velocity (glm's own template would take the vector by value).
inline float length(const platform::BodyVelocity& velocity) {
    return length(velocity.Value());
}
}  // namespace glm
