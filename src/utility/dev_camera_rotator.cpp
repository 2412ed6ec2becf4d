#include "utility/dev_camera_rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/transform.h"
#include "platform/world.h"

void DevCameraRotator::OnUpdate() {
    platform::Transform& transform = GetTransform();
    const float degrees = kDegreesPerSecond * GetWorld().GetTime().deltaTime;
    transform.SetRotation(transform.Rotation() *
                          glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}
