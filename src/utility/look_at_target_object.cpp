/*
 * Looks the target up afresh in each late update, then faces it and adds the extra rotation.
 */
#include "utility/look_at_target_object.h"

#include "platform/core/transform.h"

void LookAtTargetObject::OnLateUpdate() {
    const platform::SceneObject* object = target.Value().Get();
    if (!object) return;
    if (glm::length(worldUp) == 0.0f) worldUp = {0.0f, 1.0f, 0.0f};
    platform::Transform& transform = GetTransform();
    transform.LookAt(object->GetTransform().Position(), worldUp);
    // Right-multiplied, so the angles turn about the object's own axes.
    transform.SetRotation(transform.Rotation() * platform::QuatFromEuler(postRotation));
}
