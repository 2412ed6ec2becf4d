#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace platform {

/// The shapes the physics world tests exactly; other colliders overlap by their world bounds.
enum class ColliderShape : std::uint8_t { Bounds, Box, Sphere };

/// A trigger volume (or a solid shape, which only ever meets triggers: there is no collision
/// response). Placed by `center` in the object's local space, so the object's scale applies.
/// While active and enabled it is registered with the world's physics.
class Collider : public Component {
public:
    /// A trigger reports colliders that begin to overlap it.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    glm::vec3 center{0.0f};

    /// The world-space box that contains the shape.
    virtual Bounds WorldBounds() const = 0;
    /// Compares the tag of the collider's scene object.
    bool CompareTag(const std::string& tag) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ColliderShape Shape() const { return shape_; }

protected:
    Collider() = default;
    explicit Collider(ColliderShape shape) : shape_(shape) {}

private:
    friend class PhysicsWorld;
    ColliderShape shape_ = ColliderShape::Bounds;
    // Set while registered: a new number each time, so overlaps of an earlier registration
    // do not carry over. 0 when not registered.
    std::uint32_t serial_ = 0;
    // Its slot in the physics world while it has one.
    std::uint32_t proxy_ = 0xffffffffu;
};

}  // namespace platform
