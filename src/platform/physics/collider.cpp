/*
 * Ties colliders and rigidbodies to the world's physics: enabling registers them, disabling or
 * destroying takes them out. A collider's registration only queues it until the next physics step.
 * World bounds are computed from the current transform on each call.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/world.h"

namespace platform {

bool Collider::CompareTag(const std::string& tag) const {
    return GetObject().CompareTag(tag);
}

void Collider::OnEnable() {
    GetWorld().Physics().Register(*this);
}

void Collider::OnDisable() {
    GetWorld().Physics().Unregister(*this);
}

void Collider::OnDestroy() {
    // Does nothing after OnDisable, since the first Unregister zeroed the serial.
    GetWorld().Physics().Unregister(*this);
}

Bounds BoxCollider::WorldBounds() const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const glm::vec3 worldCenter = glm::vec3(toWorld * glm::vec4(center, 1.0f));
    const glm::mat3 axes(toWorld);
    // Half extent along each world axis: the sum of the box's scaled half axes projected on it.
    glm::vec3 extent(0.0f);
    // The absolute value stops opposed axes cancelling: a 2x2x2 box turned 45 degrees about z
    // reaches 0.707 + 0.707 = 1.414 along x.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(axes[axis] * (0.5f * size[axis]));
    return {worldCenter - extent, worldCenter + extent};
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    // The largest axis wins, so the shape stays a sphere: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    return radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::WorldBounds() const {
    const glm::vec3 worldCenter = GetTransform().TransformPoint(center);
    const float r = WorldRadius();
    return {worldCenter - glm::vec3(r), worldCenter + glm::vec3(r)};
}

void Rigidbody::WakeUp() {
    // Before registration this is a no-op; Register wakes the body itself.
    if (registered_) GetWorld().Physics().Wake(*this);
}

void Rigidbody::OnEnable() {
    GetWorld().Physics().Register(*this);
}

void Rigidbody::OnDisable() {
    GetWorld().Physics().Unregister(*this);
}

void Rigidbody::OnDestroy() {
    GetWorld().Physics().Unregister(*this);
}

}  // namespace platform
