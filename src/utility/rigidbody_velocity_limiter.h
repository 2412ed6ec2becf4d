#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/rigidbody.h"

/// Caps the speed of a physics body in every physics step; the cap can be overridden, for good
/// or for a while of real time.
class RigidbodyVelocityLimiter : public platform::Component {
public:
    /// The limit in world units per second; read once, when the component is created.
    float maxVelocity = 100.0f;
    /// The body to limit; when left empty, the body on the same object at creation.
    platform::Ref<platform::Rigidbody> rigidbody;

    void OnCreate() override;
    void OnPhysicsStep() override;

    /// Sets the limit to `newMax` and restores the initial one after `duration` seconds of real
    /// time; a restore still pending from an earlier call is dropped.
    void TemporarilyOverrideMaxVelocity(float newMax, float duration);
    /// Sets the limit to `newMax`; a pending restore still fires.
    void OverrideMaxVelocity(float newMax) { currMaxVelocity = newMax; }
    void RestoreInitialLimit() { currMaxVelocity = initialSpeedLimit; }

    /// The limit in force.
    float CurrentMaxVelocity() const { return currMaxVelocity; }

private:
    platform::Routine RestoreAfter(float duration);

    float currMaxVelocity = 0.0f;
    float initialSpeedLimit = 0.0f;
    platform::RoutineHandle tempVelocityCoroutine;
};
