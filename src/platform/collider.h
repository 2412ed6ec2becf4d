#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/bounds.h"
#include "platform/component.h"

namespace platform {

class Rigidbody;

/// A trigger volume (or a solid shape, which only ever meets triggers: there is no collision
/// response). Placed by `center` in the object's local space, so the object's scale applies.
/// While active and enabled it is registered with the world's physics.
class Collider : public Component {
public:
    /// A trigger reports colliders that begin to overlap it.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    glm::vec3 center{0.0f};

    /// The rigid body on this object or its nearest ancestor, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    /// The world-space box that contains the shape.
    virtual Bounds WorldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    bool registered_ = false;
};

}  // namespace platform
