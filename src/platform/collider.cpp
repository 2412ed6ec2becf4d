/*
 * Ties colliders and rigid bodies to the world's physics through their lifecycle hooks: enabling
 * registers the component, while disabling or destroying it unregisters it.
 */
#include "platform/collider.h"

#include "platform/box_collider.h"
#include "platform/physics_world.h"
#include "platform/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/sphere_collider.h"
#include "platform/world.h"

namespace platform {

Rigidbody* Collider::AttachedRigidbody() const {
    return GetObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    GetWorld().Physics().Register(*this);
}
void Collider::OnDisable() {
    GetWorld().Physics().Unregister(*this);
}
// The lifecycle runs OnDisable before OnDestroy, so Unregister can be reached twice for one
// collider and has to accept the second call.
void Collider::OnDestroy() {
    GetWorld().Physics().Unregister(*this);
}

Bounds BoxCollider::WorldBounds() const {
    return {};
}

float SphereCollider::WorldRadius() const {
    return radius;
}
Bounds SphereCollider::WorldBounds() const {
    return {};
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
