#pragma once

#include "platform/physics/collider.h"

namespace platform {

/// A sphere of `radius` about `center` in the object's local space; the radius scales with the
/// largest axis of the object's world scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float radius = 0.5f;

    /// The radius in world units.
    float WorldRadius() const;
    Bounds WorldBounds() const override;
};

}  // namespace platform
