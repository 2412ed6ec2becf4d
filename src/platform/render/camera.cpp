#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/devices/input.h"
#include "platform/world.h"

namespace platform {

void Camera::OnEnable() {
    GetScene().RegisterCamera(*this, *this);
}

void Camera::OnDisable() {
    GetScene().UnregisterCamera(*this);
}

int Camera::PixelWidth() const {
    return pixelWidth_ > 0 ? pixelWidth_ : GetWorld().GetInput().ScreenWidth();
}

int Camera::PixelHeight() const {
    return pixelHeight_ > 0 ? pixelHeight_ : GetWorld().GetInput().ScreenHeight();
}

float Camera::Aspect() const {
    const int height = PixelHeight();
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's own frame has +z forward; GL looks down -z, so mirror z (and x, to keep the
    // picture's right on the camera's +x while the basis stays right-handed).
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, -1.0f));
    return flip * GetTransform().WorldToLocalMatrix();
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Mirroring x back in the projection puts the camera's +x on the right of the screen.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    glm::mat4 projection = glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
    if (lensShift != glm::vec2(0.0f)) {
        // Offsets the picture in clip space by the view depth, so every point moves by twice
        // the shift in normalised coordinates (the picture is 2 wide). x is mirrored below.
        projection[2][0] = -2.0f * lensShift.x;
        projection[2][1] = 2.0f * lensShift.y;
    }
    return mirror * projection;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    // The view matrix mirrors the camera's z, so the distance in front is minus the view z.
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const float distance = -view.z;
    const glm::vec4 clip = ProjectionMatrix() * view;
    if (clip.w == 0.0f) return {0.0f, 0.0f, distance};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(PixelWidth()),
            viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float width = static_cast<float>(PixelWidth());
    const float height = static_cast<float>(PixelHeight());
    // Where the point would be with the lens centred.
    const glm::vec2 ndc = glm::vec2{width > 0.0f ? screen.x / width * 2.0f - 1.0f : 0.0f,
                                    height > 0.0f ? screen.y / height * 2.0f - 1.0f : 0.0f} +
                          2.0f * lensShift;
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
    const glm::vec3 local{ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, screen.z};
    return GetTransform().TransformPoint(local);
}

}  // namespace platform
