/*
 * Cuts the body's velocity to the current cap in each physics step; a temporary override changes
 * that cap and leaves a routine to put the initial one back.
 */
#include "utility/rigidbody_velocity_limiter.h"

#include <glm/glm.hpp>

#include "platform/core/scene_object.h"

void RigidbodyVelocityLimiter::OnCreate() {
    currMaxVelocity = initialSpeedLimit = maxVelocity;
    // What the editor does when the field is left empty: take the body beside the limiter.
    if (rigidbody.Id().IsNone()) rigidbody = GetObject().GetComponent<platform::Rigidbody>();
}

void RigidbodyVelocityLimiter::OnPhysicsStep() {
    platform::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const float speed = glm::length(body->velocity);
    // Scaling keeps the direction: speed 20 under a cap of 5 is multiplied by 0.25.
    if (speed > currMaxVelocity) body->velocity *= currMaxVelocity / speed;
}

void RigidbodyVelocityLimiter::TemporarilyOverrideMaxVelocity(float newMax, float duration) {
    currMaxVelocity = newMax;
    // Otherwise the earlier wait could end the new override too soon.
    if (!tempVelocityCoroutine.IsNone()) StopRoutine(tempVelocityCoroutine);
    tempVelocityCoroutine = StartRoutine(RestoreAfter(duration));
}

platform::Routine RigidbodyVelocityLimiter::RestoreAfter(float duration) {
    co_await platform::WaitRealSeconds{duration};
    RestoreInitialLimit();
}
