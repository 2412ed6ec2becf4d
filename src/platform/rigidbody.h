#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace platform {

/// Makes its object's colliders (and those of its descendants) take part in trigger events, and
/// moves the object by its velocity each physics step unless kinematic.
class Rigidbody : public Component {
public:
    /// World units per second.
    glm::vec3 velocity{0.0f};
    /// A kinematic body is moved only by the game; the physics step leaves it in place.
    bool isKinematic = false;
    /// Whether the world's gravity accelerates the body.
    bool useGravity = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    bool registered_ = false;
    std::size_t index_ = 0;
    // The next registered body on the same object.
    Rigidbody* nextOnObject_ = nullptr;
};

}  // namespace platform
