/*
 * Samples the world rotation once, then writes it back on every update.
 */
#include "utility/lock_rotation.h"

#include "platform/core/transform.h"

void LockRotation::OnCreate() {
    initialRotation = GetTransform().Rotation();
}

void LockRotation::OnUpdate() {
    GetTransform().SetRotation(initialRotation);
}
