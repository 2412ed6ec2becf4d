#include "platform/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/transform.h"

namespace platform {

glm::mat4 Camera::ViewMatrix() const {
    // The camera's own frame has +z forward; GL looks down -z, so mirror z (and x, to keep the
    // picture's right on the camera's +x while the basis stays right-handed).
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, -1.0f));
    return flip * GetTransform().WorldToLocalMatrix();
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Mirroring x back in the projection puts the camera's +x on the right of the screen.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    return mirror * glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint(world);
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    if (clip.w == 0.0f) return {0.0f, 0.0f, local.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth_),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight_), local.z};
}

}  // namespace platform
