/*
 * Multiplies each frame's small turn on the right, making it local; 90 degrees per second over
 * 0.02 seconds adds 1.8.
 */
#include "utility/auto_rotator.h"

#include "platform/core/transform.h"
#include "platform/world.h"

void AutoRotator::OnUpdate() {
    platform::Transform& transform = GetTransform();
    const float delta = GetWorld().GetTime().deltaTime;
    transform.SetRotation(transform.Rotation() * platform::QuatFromEuler(Speed * delta));
}
