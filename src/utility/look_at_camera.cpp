/*
 * Turns the object in each late update in up to three steps: face the camera, add the start
 * rotation if asked, add the Euler offset.
 */
#include "utility/look_at_camera.h"

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

void LookAtCamera::OnStart() {
    _original = GetTransform().Rotation();
}

void LookAtCamera::OnLateUpdate() {
    if (glm::length(worldUp) == 0.0f) worldUp = {0.0f, 1.0f, 0.0f};
    // Without a main camera there is nothing to face.
    const platform::Camera* camera = GetScene().MainCamera();
    if (!camera) return;
    platform::Transform& transform = GetTransform();
    transform.LookAt(camera->GetTransform().Position(), worldUp);
    // Right-multiplied, so the stored rotation acts in the object's own axes, inside the turn to
    // the camera.
    if (KeepOriginalRotation) transform.SetRotation(transform.Rotation() * _original);
    transform.SetRotation(transform.Rotation() * platform::QuatFromEuler(additionalRotation));
}
