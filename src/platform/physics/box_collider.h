#pragma once

#include <glm/glm.hpp>

#include "platform/physics/collider.h"

namespace platform {

/// A box of `size` about `center`, both in the object's local space; it turns and scales with
/// the object.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    glm::vec3 size{1.0f};

    Bounds WorldBounds() const override;
};

}  // namespace platform
